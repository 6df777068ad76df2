/*
 * Builds the fixed list of key and mouse action names with their codes, then answers lookups from
 * key word to entry and from name to entry. The constructor lays the entries out in blocks, and
 * translateCharacters finds the punctuation block by its neighbours' names, so the order of the
 * blocks matters. It replaces codes only; names and positions stay. Lookups are linear scans that
 * share entryMatches, and the direction of the scan decides which of several matching entries
 * wins.
 */
#include "events/KeyActionTable.h"

#include "shared/TextCase.h"

namespace tarn {

namespace {

struct Fixed {
    const char* name;
    std::uint32_t code;
};

// The mouse actions and the taps; the leading blank is part of the stored name.
constexpr Fixed kActions[] = {
    {" screen top left", 6},
    {" screen top right", 5},
    {" screen bottom left", 8},
    {" screen bottom right", 7},
    {" bump screen top", 253},
    {" bump screen left", 252},
    {" bump screen right", 251},
    {" bump screen bottom", 254},
    {" left anywhere", 1},
    {" middle anywhere", 4},
    {" right anywhere", 2},
    {" middle double anywhere", 183},
    {" right double anywhere", 247},
    {" left desk", 152},
    {" middle desk", 151},
    {" right desk", 150},
    {" left cap anywhere", 155},
    {" middle cap anywhere", 154},
    {" right cap anywhere", 153},
    {" right cap double", 180},
    {" middle cap (left half)", 179},
    {" middle cap (right half)", 178},
    {" right cap (left half)", 176},
    {" right cap (right half)", 177},
    {" middle sys menu", 174},
    {" right sys menu", 175},
    {" middle minimize", 171},
    {" right minimize", 172},
    {" left close", 245},
    {" middle close box", 242},
    {" right close box", 243},
    {" middle maximize", 240},
    {" right maximize", 241},
    {" middle border", 248},
    {" right border", 249},
    {" left hold", 156},
    {" middle hold", 157},
    {" right hold", 158},
    {" left drag horizontal", 235},
    {" left drag vertical", 234},
    {" middle drag horizontal", 237},
    {" middle drag vertical", 236},
    {" right drag horizontal", 239},
    {" right drag vertical", 238},
    {" chord l+m", 29},
    {" chord l+r", 28},
    {" chord m+r", 30},
    {" stroke horizontal", 149},
    {" stroke vertical", 148},
    {" tap shift", 16},
    {" tap ctrl", 17},
    {" tap alt", 18},
    {" tap caps lock", 20},
    {" tap apps", 93},
    {" tab", 9},
};

// The punctuation keys with the US keyboard's codes.
constexpr Fixed kPunctuation[] = {
    {"`", 192}, {"=", 187}, {"-", 189}, {"\\", 220}, {"[", 219}, {"]", 221},
    {";", 186}, {"'", 222}, {",", 188}, {".", 190},  {"/", 191},
};

// Placed behind the function keys, where translateCharacters has already stopped, so these codes
// stay as written.
constexpr Fixed kEditingKeys[] = {
    {"End", 35}, {"Home", 36},  {"Page Up", 33}, {"Page Down", 34}, {"Left", 37},
    {"Up", 38},  {"Right", 39}, {"Down", 40},    {"Delete", 46},    {"Insert", 45},
};

constexpr Fixed kPadKeys[] = {
    {"Pad +", 107},     {"Pad -", 109},   {"Pad /", 111},   {"Pad *", 106},
    {"Pad Enter", 184}, {"Pad Del", 159}, {"Pad Ins", 181},
};

} // namespace

KeyActionTable::KeyActionTable() {
    // 55 actions, 26 letters, 10 digits, 11 punctuation keys, 12 function keys, 10 editing keys,
    // 10 pad digits, 7 other pad keys and Space make 142.
    entries_.reserve(kSize);
    for (const Fixed& f : kActions) {
        entries_.push_back({f.name, f.code});
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        // The name is lower case but the code is that of the capital: 'b' gives 98 - 97 + 65 = 66.
        entries_.push_back({std::string(1, c), static_cast<std::uint32_t>(c - 'a' + 'A')});
    }
    for (char c = '0'; c <= '9'; ++c) {
        entries_.push_back({std::string(1, c), static_cast<std::uint32_t>(c)});
    }
    for (const Fixed& f : kPunctuation) {
        entries_.push_back({f.name, f.code});
    }
    for (std::uint32_t n = 1; n <= 12; ++n) {
        // F1 is 112 and F12 is 123, the key word a new hot key starts with.
        entries_.push_back({"F" + std::to_string(n), 111 + n});
    }
    for (const Fixed& f : kEditingKeys) {
        entries_.push_back({f.name, f.code});
    }
    for (std::uint32_t n = 0; n <= 9; ++n) {
        entries_.push_back({"Pad " + std::to_string(n), 96 + n});
    }
    for (const Fixed& f : kPadKeys) {
        entries_.push_back({f.name, f.code});
    }
    entries_.push_back({"Space", 32});
}

void KeyActionTable::translateCharacters(
    const std::function<std::optional<std::uint16_t>(char)>& keyOf) {
    std::size_t i = 0;
    // Action names start with a blank, then come letters and digits, so the first name starting
    // with "`" opens the punctuation block. The second loop ends at "F1".
    while (i < entries_.size() && entries_[i].name.front() != '`') {
        ++i;
    }
    for (; i < entries_.size() && entries_[i].name.front() != 'F'; ++i) {
        const char c = entries_[i].name.front();
        const std::optional<std::uint16_t> key = keyOf(c);
        // The offset lies above the low byte, so it becomes a bit the key word must carry. Without
        // a key "`" gets 96 + 0x1000 = 0x1060, which a plain 96 (Pad 0) does not match. The cast
        // keeps the character from being sign-extended.
        entries_[i].code = key ? std::uint32_t{*key} : static_cast<unsigned char>(c) + kNoKeyOffset;
    }
}

std::string_view KeyActionTable::shownName(std::string_view name) {
    if (!name.empty() && name.front() == ' ') {
        name.remove_prefix(1);
    }
    return name;
}

bool KeyActionTable::entryMatches(std::uint32_t entryCode, std::uint32_t keyWord) {
    constexpr std::uint32_t kCode = 0xFF;
    // Everything above the low byte is a requirement; extra bits in the key word are ignored. An
    // entry code of 0x130 needs bit 0x100: key word 0x130 matches it, 0x30 does not, while entry
    // 0x30 matches both.
    const std::uint32_t needed = entryCode & ~kCode;
    return (entryCode & kCode) == (keyWord & kCode) && (keyWord & needed) == needed;
}

std::optional<std::size_t> KeyActionTable::find(std::uint32_t keyWord) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entryMatches(entries_[i].code, keyWord)) {
            return i;
        }
    }
    return std::nullopt;
}

std::string_view KeyActionTable::nameOf(std::uint32_t keyWord) const {
    // Index 0 is valid because the constructor fills the list and nothing removes entries. The
    // view points into the table's own string, so it must not outlive the table.
    return shownName(entries_[find(keyWord).value_or(0)].name);
}

std::size_t KeyActionTable::dialogEntryOf(std::uint32_t keyWord) const {
    // Backwards, so that a punctuation entry sharing a digit's key wins over the digit when its
    // modifier is held. The test comes before the decrement, which lets the unsigned index reach 0
    // without wrapping round.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        if (entryMatches(entries_[i].code, keyWord)) {
            return i;
        }
    }
    // Also the answer for a real match on the first entry; find tells the two apart.
    return 0;
}

std::optional<std::size_t> KeyActionTable::findName(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Only the stored name loses its blank; the name asked for is compared as given.
        if (equalsIgnoringCase(shownName(entries_[i].name), name)) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace tarn
