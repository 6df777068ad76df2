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

    // Whether an entry stands for a key word: its code is the word's code (bits 0-7), and the
    // Shift, Ctrl or Alt that a punctuation entry's key needs on this keyboard is held in the
    // word. Entries without such bits (all of them on a US keyboard) match on the code alone.
    static bool entryMatches(std::uint32_t entryCode, std::uint32_t keyWord);
    // The list's name for a key word: the first entry that matches it, without its leading
    // blank; the first entry's when none does.
    std::string_view nameOf(std::uint32_t keyWord) const;
    // The entry the Edit dialog selects for a key word: the last one that matches, 0 when none
    // does.
    std::size_t dialogEntryOf(std::uint32_t keyWord) const;
    // The first entry that matches the key word, or nothing.
    std::optional<std::size_t> find(std::uint32_t keyWord) const;
    // The entry whose shown name (without the leading blank) equals `name` without regard to
    // case, or nothing.
    std::optional<std::size_t> findName(std::string_view name) const;

    // A name without its leading blank.
    static std::string_view shownName(std::string_view name);

private:
    std::vector<Entry> entries_;
};

} // namespace tarn
