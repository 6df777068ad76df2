#include "events/KeyRecorder.h"

#include <utility>

#include "config/GlobalSettings.h"
#include "platform/VirtualKeys.h"

namespace tarn {

namespace {

struct KeyWord {
    const char* word;
    const char* code;
};

// The first word of a code is the one written.
constexpr KeyWord kKeyWords[] = {
    {"cmdsep", "cs"},   {"param", "pp"}, {"clip", "cc"},      {"var", "sv"},    {"open", "op"},
    {"plus", "pl"},     {"caret", "ca"}, {"percent", "pe"},   {"brace", "br"},  {"quote", "qu"},
    {"shift", "sh"},    {"win", "wi"},   {"pad+", "p+"},      {"pad-", "p-"},   {"pad*", "p*"},
    {"pad/", "p/"},     {"up", "au"},    {"down", "ad"},      {"right", "ar"},  {"left", "al"},
    {"enter", "en"},    {"tab", "ta"},   {"pgup", "pu"},      {"pageup", "pu"}, {"pgdn", "pd"},
    {"pagedown", "pd"}, {"del", "de"},   {"delete", "de"},    {"ins", "in"},    {"insert", "in"},
    {"home", "ho"},     {"back", "ba"},  {"backspace", "ba"}, {"esc", "es"},    {"end", "ed"},
    {"alt", "at"},      {"ctrl", "co"},  {"question", "qn"},  {"less", "lt"},   {"greater", "gt"},
};

struct KeyCode {
    std::uint8_t key;
    const char* code;
};

constexpr KeyCode kKeyCodes[] = {
    {vk::kReturn, "en"},   {vk::kTab, "ta"},    {vk::kEscape, "es"}, {vk::kUp, "au"},
    {vk::kDown, "ad"},     {vk::kLeft, "al"},   {vk::kRight, "ar"},  {vk::kInsert, "in"},
    {vk::kDelete, "de"},   {vk::kBack, "ba"},   {vk::kHome, "ho"},   {vk::kEnd, "ed"},
    {vk::kPrior, "pu"},    {vk::kNext, "pd"},   {vk::kAdd, "p+"},    {vk::kSubtract, "p-"},
    {vk::kMultiply, "p*"}, {vk::kDivide, "p/"},
};

// The characters the key text gives a meaning of their own, with their codes.
constexpr std::pair<char, const char*> kMeaningfulCharacters[] = {
    {'%', "pe"}, {'+', "pl"}, {'^', "ca"}};

// The Windows keys are what the Super keys of other keyboards are; like the Menu key (Apps)
// they are written as {win}.
bool isWinKey(std::uint8_t key) {
    return key == vk::kApps || key == vk::kLeftWin || key == vk::kRightWin;
}

bool isModifier(std::uint8_t key) {
    return key == vk::kShift || key == vk::kControl || key == vk::kMenu || isWinKey(key);
}

char configured(char c) {
    return c == GlobalSettings::kNoCharacter ? '\0' : c;
}

void appendMark(std::string& s, char mark) {
    if (mark != '\0') {
        s += mark;
    }
}

char lowerCase(char c) {
    const auto u = static_cast<unsigned char>(c);
    // ASCII, and the Latin-1 capitals the code page shares (not the multiplication sign).
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) {
        return static_cast<char>(u + 0x20);
    }
    return c;
}

void foldPairs(std::string& text, const std::string& mark, char replacement) {
    for (;;) {
        const std::size_t at = text.find(mark);
        if (at == std::string::npos) {
            return;
        }
        const std::size_t after = at + mark.size();
        if (after >= text.size() || text.compare(after + 1, mark.size(), mark) != 0) {
            return;
        }
        const char x = text[after];
        text.replace(at, 2 * mark.size() + 1, std::string{replacement, x});
    }
}

} // namespace

KeyTextMarks KeyTextMarks::fromSettings(const GlobalSettings& global) {
    KeyTextMarks m;
    m.start = configured(global.get(GlobalSettings::specialKeyStart));
    m.end = configured(global.get(GlobalSettings::specialKeyEnd));
    m.separator = configured(global.get(GlobalSettings::commandSeparator));
    m.parameter = configured(global.get(GlobalSettings::parameterPrompt));
    m.clipboard = configured(global.get(GlobalSettings::clipboardChar));
    m.variable = configured(global.get(GlobalSettings::scriptVariableChar));
    return m;
}

std::string keyCodeText(std::string_view code, char start, char end) {
    std::string s;
    appendMark(s, start);
    std::string_view word = code;
    for (const KeyWord& w : kKeyWords) {
        if (code == w.code) {
            word = w.word;
            break;
        }
    }
    s += word;
    appendMark(s, end);
    return s;
}

std::string foldKeyText(std::string_view text, char start, char end) {
    std::string folded(text);
    foldPairs(folded, keyCodeText("at", start, end), '%');
    foldPairs(folded, keyCodeText("co", start, end), '^');
    return folded;
}

KeyRecorder::KeyRecorder(const KeyTextMarks& marks, KeyLayoutTable layout)
    : marks_(marks), layout_(std::move(layout)) {
    for (int key = 1; key < 256; ++key) {
        const std::optional<char> c = layout_.character(static_cast<std::uint8_t>(key), false);
        for (const auto& [meaningful, code] : kMeaningfulCharacters) {
            if (c == meaningful) {
                characterKeys_.emplace_back(static_cast<std::uint8_t>(key), code);
            }
        }
    }
}

void KeyRecorder::start() {
    lastMessage_ = 0;
    lastKey_ = 0;
    previousMessage_ = 0;
    back1_ = back2_ = back3_ = 0;
    held_ = 0;
    beforeCtrlPress_.reset();
}

void KeyRecorder::fold() {
    text_ = foldKeyText(text_, marks_.start, marks_.end);
}

void KeyRecorder::append(std::string_view s) {
    // A key goes in whole or not at all: half a key word ("{ope") would send other keys.
    if (cut_ || text_.size() + s.size() > kMaxTextLength) {
        cut_ = true;
        return;
    }
    text_ += s;
}

void KeyRecorder::writeCode(std::string_view code) {
    append(keyCodeText(code, marks_.start, marks_.end));
}

const char* KeyRecorder::codeOfKey(std::uint8_t key) const {
    for (const KeyCode& k : kKeyCodes) {
        if (k.key == key) {
            return k.code;
        }
    }
    for (const auto& [k, code] : characterKeys_) {
        if (k == key) {
            return code;
        }
    }
    return nullptr;
}

void KeyRecorder::writeKey(std::uint8_t key) {
    if (key >= vk::kF1 && key <= vk::kF24) {
        writeCode("f" + std::to_string(key - vk::kF1 + 1));
        return;
    }
    if (key >= vk::kNumpad0 && key <= vk::kNumpad0 + 9) {
        writeCode("n" + std::to_string(key - vk::kNumpad0));
        return;
    }
    if (const char* code = codeOfKey(key)) {
        writeCode(code);
        return;
    }
    const std::optional<char> c = layout_.character(key, false);
    if (!c) {
        return;
    }
    // A key that types one of the configured characters alone must not put that character
    // into the text bare: the utility would take it for what it is configured for.
    const std::pair<char, const char*> special[] = {
        {marks_.separator, "cs"}, {marks_.clipboard, "cc"}, {marks_.parameter, "pp"},
        {marks_.start, "op"},     {marks_.variable, "sv"},
    };
    for (const auto& [mark, code] : special) {
        if (mark != '\0' && *c == mark) {
            writeCode(code);
            return;
        }
    }
    append(std::string(1, lowerCase(*c)));
}

void KeyRecorder::writeCharacter(char c) {
    const std::pair<char, const char*> special[] = {
        {marks_.separator, "cs"}, {marks_.clipboard, "cc"}, {marks_.parameter, "pp"},
        {marks_.start, "op"},     {marks_.variable, "sv"},
    };
    for (const auto& [mark, code] : special) {
        if (mark != '\0' && c == mark) {
            writeCode(code);
            return;
        }
    }
    for (const auto& [meaningful, code] : kMeaningfulCharacters) {
        if (c == meaningful) {
            writeCode(code);
            return;
        }
    }
    append(std::string(1, c));
}

KeyRecorder::Outcome KeyRecorder::record(std::uint32_t message, std::uint32_t virtualKey) {
    if (!vk::isDown(message) && !vk::isUp(message)) {
        return Outcome::Recorded;
    }
    const auto k = static_cast<std::uint8_t>(virtualKey & 0xFF);
    if (message == lastMessage_ && k == lastKey_) {
        return Outcome::Recorded; // auto-repeat
    }
    if (held_ != 0 && k == held_) {
        if (vk::isUp(message)) {
            held_ = 0;
        }
        return Outcome::Recorded;
    }
    back3_ = back2_;
    back2_ = back1_;
    back1_ = lastKey_;
    previousMessage_ = lastMessage_;
    lastMessage_ = message;
    lastKey_ = k;

    if (vk::isUp(message) && isModifier(k) && !isModifier(back1_) && vk::isDown(previousMessage_)) {
        // The modifier went up before the key it modified: take that key as released first,
        // and ignore its own release when it comes.
        const std::uint8_t p = back1_;
        held_ = p;
        writeKey(p);
        previousMessage_ = message;
        back3_ = back2_;
        back2_ = p;
    }

    // Ctrl+Break only ends the recording: the Ctrl pressed for it is no key to send.
    const std::optional<std::size_t> beforeCtrlPress = std::exchange(beforeCtrlPress_, {});
    const bool ctrlPressCut = std::exchange(ctrlPressCut_, false);
    switch (k) {
    case vk::kCancel:
        if (beforeCtrlPress && vk::isDown(message)) {
            text_.resize(*beforeCtrlPress);
            if (ctrlPressCut) {
                cut_ = false; // only that {ctrl} was left out, and it is no key to send
            }
        }
        return Outcome::Stop;
    case vk::kMenu:
        writeCode("at");
        break;
    case vk::kControl: {
        const std::size_t before = text_.size();
        const bool wasCut = cut_;
        writeCode("co");
        if (vk::isDown(message)) {
            beforeCtrlPress_ = before;
            ctrlPressCut_ = !wasCut && cut_;
        }
        break;
    }
    case vk::kApps:
    case vk::kLeftWin:
    case vk::kRightWin:
        writeCode("wi");
        break;
    case vk::kShift: {
        // Once cut, the {shift} this would take back may not be there.
        if (vk::isUp(message) && back3_ == vk::kShift && text_.size() > 4 && !cut_) {
            if (const std::optional<char> c = layout_.character(back1_, true)) {
                std::string cut;
                appendMark(cut, marks_.start);
                cut += 's';
                const std::size_t at = text_.rfind(cut);
                if (at != std::string::npos) {
                    text_.resize(at);
                }
                writeCharacter(*c);
                break;
            }
        }
        writeCode("sh");
        break;
    }
    default:
        if (vk::isUp(message)) {
            writeKey(k);
        }
        break;
    }
    return Outcome::Recorded;
}

std::string KeyRecorder::recordAll(const std::vector<Event>& events, const KeyTextMarks& marks,
                                   const KeyLayoutTable& layout) {
    KeyRecorder recorder(marks, layout);
    recorder.start();
    for (const Event& e : events) {
        if (recorder.record(e.message, e.virtualKey) == Outcome::Stop) {
            break;
        }
    }
    recorder.fold();
    return recorder.text();
}

} // namespace tarn
