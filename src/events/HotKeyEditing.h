#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/AlarmInfo.h"
#include "config/HotKeyRecord.h"
#include "events/KeyActionTable.h"

namespace tarn {

// What the Key/Mouse tab shows of the hot keys and how it orders them; no window system
// involved.
class HotKeyEditing {
public:
    static constexpr int kColumns = 4;
    enum Column { ModColumn = 0, KeyColumn, CommandColumn, TargetColumn };
    static constexpr std::array<const char*, kColumns> kHeadings = {"Mod", "Key/Mouse", "Command",
                                                                    "Target"};
    // Shares of the list's width; the last column takes the rest.
    static constexpr std::array<double, kColumns - 1> kShares = {0.15, 0.20, 0.53};
    static constexpr const char* kAllWindows = "(all)";
    static constexpr std::size_t kMaxRecords = 149;
    static constexpr std::uint32_t kNewKeyWord = 123; // F12, no modifiers
    static constexpr std::size_t kModPadding = 10;    // "Mod" sorts on its text padded so far
    static constexpr std::size_t kMaxModPadding = 8;

    static std::array<int, kColumns> columnWidths(int controlWidth);

    // The char-then-key character of the settings, '\0' for none.
    static char charThenKeyCharacter(const AlarmInfo& alarm);
    // The label beside the char-then-key box: the character (a blank without one) and " then key".
    static std::string charThenKeyLabel(char character);

    // The "Mod" column: "X-" for a disabled key; nothing more for the four screen corners; the
    // character and "+" for char-then-key; otherwise "a+", "c+", "s+", "w+" as held.
    static std::string modifierText(std::uint32_t keyWord, char charThenKey);
    static std::string cellText(const HotKeyRecord& key, int column, const KeyActionTable& table,
                                char charThenKey);

    // The row order for the stored sort column (negative: descending; its absolute value is the
    // column): the column's text without regard to case, "Mod" padded and followed by the key,
    // "Key/Mouse" followed by the modifiers. Negative when `a` comes first.
    static int compareRows(const HotKeyRecord& a, const HotKeyRecord& b, std::int32_t sortColumn,
                           const KeyActionTable& table, char charThenKey);
    // A click on heading `column`: the same column again turns the order round, another one
    // sorts ascending by it.
    static std::int32_t sortColumnAfterClick(std::int32_t stored, int column);

    // The key word the Edit dialog composes: the entry's code with the bits of the six boxes.
    static std::uint32_t keyWordOf(const KeyActionTable& table, std::size_t entry,
                                   std::uint32_t boxBits);
    // The bits the six boxes of the Edit dialog show.
    static constexpr std::uint32_t kBoxBits = HotKeyRecord::kShift | HotKeyRecord::kCtrl |
                                              HotKeyRecord::kAlt | HotKeyRecord::kWin |
                                              HotKeyRecord::kCharThenKey | HotKeyRecord::kDisabled;

    // Two bindings the utility cannot tell apart: both enabled, on the same key word and on the
    // same windows (captions compared without regard to case). One limited to other windows is
    // a deliberate second use of the key.
    static bool sameBinding(std::uint32_t keyWordA, std::string_view captionsA,
                            std::uint32_t keyWordB, std::string_view captionsB);
    static bool sameBinding(const HotKeyRecord& a, const HotKeyRecord& b);
    // The first other record that is the same binding as record `index`, or nothing.
    static std::optional<std::size_t> sameBindingAs(const std::vector<HotKeyRecord>& records,
                                                    std::size_t index);
    // The first record other than `except` that is the same binding as the key word and the
    // captions, or nothing.
    static std::optional<std::size_t> findSameBinding(const std::vector<HotKeyRecord>& records,
                                                      std::uint32_t keyWord,
                                                      std::string_view captions,
                                                      std::optional<std::size_t> except);
    // How a list entry and the Edit dialog name another entry: its key and its command.
    static std::string entryDescription(const HotKeyRecord& key, const KeyActionTable& table,
                                        char charThenKey);

    // Whether a record passes the tab's filter: its key name, its captions or its command text
    // contains `text` without regard to case. An empty text lets every record pass.
    static bool matches(const HotKeyRecord& key, std::string_view text,
                        const KeyActionTable& table);

    // The char-then-key character as it may be typed into "Key/Mouse setup": an empty field, a
    // backspace and "." are taken; letters, digits, blanks and characters that need Shift, Ctrl
    // or Alt (or have no key) are not. `key` is the keyboard's key for the character.
    static bool acceptsCharacter(char c, std::optional<std::uint16_t> key);
    // What OK stores for the field's first character: '\0' for a letter, a digit, or a character
    // that needs Shift, Ctrl or Alt.
    static char storedCharacter(char c, std::optional<std::uint16_t> key);
};

} // namespace tarn
