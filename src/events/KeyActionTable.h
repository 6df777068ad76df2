#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarn {

// The names and codes of the keys and mouse actions a hot key can be on, in the order of the
// Edit dialog's drop-down list. The mouse actions and the modifier taps come first, their names
// stored with one leading blank so that they sort before the keys; the keys carry the Windows
// virtual-key codes. The codes of the punctuation keys depend on the keyboard: they start as
// the US keyboard's and are taken from the keyboard once (translateCharacters).
class KeyActionTable {
public:
    struct Entry {
        std::string name;
        std::uint32_t code;
        bool operator==(const Entry&) const = default;
    };

    static constexpr std::size_t kSize = 142;
    // Code of a character the keyboard has no key for: the character plus this.
    static constexpr std::uint32_t kNoKeyOffset = 0x1000;

    KeyActionTable();

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }
    std::size_t size() const { return entries_.size(); }

    // The punctuation entries (from the one named "`" up to the function keys) take the code
    // of their character's key; a character without a key gets its code plus kNoKeyOffset.
    // `keyOf` answers as Platform::keyForCharacter does.
    void translateCharacters(const std::function<std::optional<std::uint16_t>(char)>& keyOf);

    // The list's name for a code (bits 0-7 of a key word): the first entry with that code,
    // without its leading blank; the first entry's when none has it.
    std::string_view nameOf(std::uint32_t code) const;
    // The entry the Edit dialog selects for a code: the last one with it, 0 when none has it.
    std::size_t dialogEntryOf(std::uint32_t code) const;
    // The first entry with the code, or nothing.
    std::optional<std::size_t> find(std::uint32_t code) const;
    // The entry whose shown name (without the leading blank) equals `name` without regard to
    // case, or nothing.
    std::optional<std::size_t> findName(std::string_view name) const;

    // A name without its leading blank.
    static std::string_view shownName(std::string_view name);

private:
    std::vector<Entry> entries_;
};

} // namespace tarn
