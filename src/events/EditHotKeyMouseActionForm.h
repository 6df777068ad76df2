#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/CommandEntryController.h"
#include "config/HotKeyRecord.h"
#include "events/KeyActionTable.h"

namespace tarn {

// "Edit hot key/mouse action": one hot key on a copy, its command in a command-entry area. The
// widget side binds the six boxes and the captions to the copy; this model owns the key list,
// the enabling rule, the command and the word about another entry on the same key.
class EditHotKeyMouseActionForm {
public:
    static constexpr const char* kTitle = "Edit hot key/mouse action";
    static constexpr int kHelpTopic = 123;
    static constexpr std::size_t kMaxCaptionsLength = 263;

    // `key` is the caller's copy, overwritten by commit. `records` are the hot keys as they
    // stand, `self` the index of the one edited among them (nothing for none).
    EditHotKeyMouseActionForm(HotKeyRecord& key, const std::vector<HotKeyRecord>& records,
                              std::optional<std::size_t> self, const KeyActionTable& table,
                              char charThenKey, const CommandEntryServices& services);
    EditHotKeyMouseActionForm(const EditHotKeyMouseActionForm&) = delete;
    EditHotKeyMouseActionForm& operator=(const EditHotKeyMouseActionForm&) = delete;

    HotKeyRecord& copy() { return copy_; }
    const HotKeyRecord& copy() const { return copy_; }
    const KeyActionTable& table() const { return table_; }
    CommandEntryController& controller() { return controller_; }
    const CommandEntryArea& area() const { return controller_.area(); }

    void open();

    // The key list's entry as the dialog opens: the last one with the key word's code.
    std::size_t shownEntry() const;
    // The label beside the char-then-key box.
    std::string charThenKeyLabel() const;

    // Which boxes can be used: the char-then-key box while a character is configured, the four
    // modifier boxes while the char-then-key box is not ticked.
    struct Enabling {
        bool charThenKey;
        bool modifiers;
        bool operator==(const Enabling&) const = default;
    };
    Enabling enabling(bool charThenKeyTicked) const;

    // The line about the key the controls show (the entry, the bits of the six boxes and the
    // captions): which other entry already uses it, or empty when none does. Nothing is refused
    // for it.
    std::string sameKeyText(std::size_t entry, std::uint32_t boxBits,
                            std::string_view captions) const;

    // OK: the key word from the entry and the box bits already in the copy, the command, then the
    // copy into the caller's record.
    void storeKey(std::size_t entry);
    void storeCommand();
    void commit();

    void help();
    void close();

private:
    HotKeyRecord& key_;
    HotKeyRecord copy_;
    const std::vector<HotKeyRecord>& records_;
    std::optional<std::size_t> self_;
    const KeyActionTable& table_;
    char charThenKey_;
    CommandEntryController controller_;
};

} // namespace tarn
