#include "events/HotKeyEditing.h"

#include <algorithm>
#include <cctype>

#include "lists/ItemColumnText.h"
#include "shared/TextCase.h"

namespace tarn {

namespace {

constexpr std::uint32_t kScreenCorners[] = {5, 6, 7, 8};
// Bits 8-11 of a key: the Shift, Ctrl and Alt it needs (and the keyboard's own bit).
constexpr std::uint16_t kNeedsModifiers = 0xF00;

std::uint32_t wordOf(const HotKeyRecord& key) {
    return key.fixed.getUnsigned(HotKeyRecord::keyWord);
}

bool letterOrDigit(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

bool needsModifiers(std::optional<std::uint16_t> key) {
    return !key || (*key & kNeedsModifiers) != 0;
}

} // namespace

std::array<int, HotKeyEditing::kColumns> HotKeyEditing::columnWidths(int controlWidth) {
    std::array<int, kColumns> widths{};
    int used = 0;
    for (std::size_t c = 0; c < kShares.size(); ++c) {
        widths[c] = static_cast<int>(kShares[c] * controlWidth);
        used += widths[c];
    }
    widths[kColumns - 1] = std::max(0, controlWidth - used);
    return widths;
}

char HotKeyEditing::charThenKeyCharacter(const AlarmInfo& alarm) {
    return alarm.get(AlarmInfo::charThenKeyChar);
}

std::string HotKeyEditing::charThenKeyLabel(char character) {
    return std::string(1, character == '\0' ? ' ' : character) + " then key";
}

std::string HotKeyEditing::modifierText(std::uint32_t keyWord, char charThenKey) {
    std::string text;
    if (keyWord & HotKeyRecord::kDisabled) {
        text = "X-";
    }
    const std::uint32_t code = keyWord & HotKeyRecord::kCodeMask;
    if (std::find(std::begin(kScreenCorners), std::end(kScreenCorners), code) !=
        std::end(kScreenCorners)) {
        return text;
    }
    if (keyWord & HotKeyRecord::kCharThenKey) {
        if (charThenKey != '\0') {
            text += charThenKey;
        }
        text += '+';
        return text;
    }
    if (keyWord & HotKeyRecord::kAlt) {
        text += "a+";
    }
    if (keyWord & HotKeyRecord::kCtrl) {
        text += "c+";
    }
    if (keyWord & HotKeyRecord::kShift) {
        text += "s+";
    }
    if (keyWord & HotKeyRecord::kWin) {
        text += "w+";
    }
    return text;
}

std::string HotKeyEditing::cellText(const HotKeyRecord& key, int column,
                                    const KeyActionTable& table, char charThenKey) {
    switch (column) {
    case ModColumn:
        return modifierText(wordOf(key), charThenKey);
    case KeyColumn:
        return std::string(table.nameOf(wordOf(key)));
    case CommandColumn:
        return commandColumnText(key.command);
    case TargetColumn:
        return key.windowCaptions.empty() ? std::string(kAllWindows) : key.windowCaptions.str();
    default:
        return {};
    }
}

int HotKeyEditing::compareRows(const HotKeyRecord& a, const HotKeyRecord& b,
                               std::int32_t sortColumn, const KeyActionTable& table,
                               char charThenKey) {
    const int column = sortColumn < 0 ? -sortColumn : sortColumn;
    auto sortText = [&](const HotKeyRecord& key) {
        std::string text = cellText(key, column, table, charThenKey);
        if (column == ModColumn) {
            if (text.size() < kModPadding) {
                text.append(std::min(kModPadding - text.size(), kMaxModPadding), ' ');
            }
            text += cellText(key, KeyColumn, table, charThenKey);
        } else if (column == KeyColumn) {
            text += cellText(key, ModColumn, table, charThenKey);
        }
        return text;
    };
    const int order = compareIgnoringCase(sortText(a), sortText(b));
    return sortColumn < 0 ? -order : order;
}

std::int32_t HotKeyEditing::sortColumnAfterClick(std::int32_t stored, int column) {
    const std::int32_t current = stored < 0 ? -stored : stored;
    return column == current ? -stored : column;
}

std::uint32_t HotKeyEditing::keyWordOf(const KeyActionTable& table, std::size_t entry,
                                       std::uint32_t boxBits) {
    const std::uint32_t code = entry < table.size() ? table[entry].code : table[0].code;
    return code | (boxBits & kBoxBits);
}

bool HotKeyEditing::sameBinding(std::uint32_t keyWordA, std::string_view captionsA,
                                std::uint32_t keyWordB, std::string_view captionsB) {
    return keyWordA == keyWordB && (keyWordA & HotKeyRecord::kDisabled) == 0 &&
           equalsIgnoringCase(captionsA, captionsB);
}

bool HotKeyEditing::sameBinding(const HotKeyRecord& a, const HotKeyRecord& b) {
    return sameBinding(wordOf(a), a.windowCaptions.view(), wordOf(b), b.windowCaptions.view());
}

std::optional<std::size_t> HotKeyEditing::findSameBinding(const std::vector<HotKeyRecord>& records,
                                                          std::uint32_t keyWord,
                                                          std::string_view captions,
                                                          std::optional<std::size_t> except) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i != except &&
            sameBinding(keyWord, captions, wordOf(records[i]), records[i].windowCaptions.view())) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> HotKeyEditing::sameBindingAs(const std::vector<HotKeyRecord>& records,
                                                        std::size_t index) {
    if (index >= records.size()) {
        return std::nullopt;
    }
    return findSameBinding(records, wordOf(records[index]), records[index].windowCaptions.view(),
                           index);
}

std::string HotKeyEditing::entryDescription(const HotKeyRecord& key, const KeyActionTable& table,
                                            char charThenKey) {
    return modifierText(wordOf(key), charThenKey) + cellText(key, KeyColumn, table, charThenKey) +
           " \"" + commandColumnText(key.command) + "\"";
}

bool HotKeyEditing::matches(const HotKeyRecord& key, std::string_view text,
                            const KeyActionTable& table) {
    return containsIgnoringCase(table.nameOf(wordOf(key)), text) ||
           containsIgnoringCase(key.windowCaptions.view(), text) ||
           containsIgnoringCase(key.command.commandText.view(), text);
}

bool HotKeyEditing::acceptsCharacter(char c, std::optional<std::uint16_t> key) {
    if (c == '\0' || c == '\b' || c == '.') {
        return true;
    }
    return !letterOrDigit(c) && c != ' ' && !needsModifiers(key);
}

char HotKeyEditing::storedCharacter(char c, std::optional<std::uint16_t> key) {
    if (c == '\0' || letterOrDigit(c) || needsModifiers(key)) {
        return '\0';
    }
    return c;
}

} // namespace tarn
