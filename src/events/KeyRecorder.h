#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/CommandSyntax.h"
#include "platform/KeyLayoutTable.h"

namespace tarn {

class GlobalSettings;

// The configured characters of the key text; '\0' where none is set.
struct KeyTextMarks {
    char start = '{';
    char end = '}';
    char separator = '<';
    char parameter = '?';
    char clipboard = '\0';
    char variable = '\0';

    static KeyTextMarks fromSettings(const GlobalSettings& global);
};

// Turns keyboard events, one at a time and in their order, into the utility's key text:
// characters for themselves, special keys as words between the start and end marks, Shift
// folded into the character it typed. Alt and Ctrl around one character become "%" and "^"
// when the text is folded.
class KeyRecorder {
public:
    // What the command's parameters can hold: a longer recording would be cut there, possibly
    // in the middle of a key word.
    static constexpr std::size_t kMaxTextLength = kMaxCommandTextLength;

    struct Event {
        std::uint32_t message = 0;
        std::uint32_t virtualKey = 0;
    };
    enum class Outcome {
        Recorded, // taken or ignored
        Stop,     // Ctrl+Break: recording ends
    };

    // Learns from the layout which keys type "%", "+" and "^" alone.
    KeyRecorder(const KeyTextMarks& marks, KeyLayoutTable layout);

    // Forgets the events before, not the text.
    void start();
    Outcome record(std::uint32_t message, std::uint32_t virtualKey);

    const std::string& text() const { return text_; }
    // Whether a key did not fit into the text: the text ends with the last key that did, and
    // nothing is added after it until the text is cleared.
    bool cut() const { return cut_; }
    void clear() {
        text_.clear();
        cut_ = false;
    }
    // Folds the Alt and Ctrl pairs of the text.
    void fold();

    // A whole recording from a fresh start, folded.
    static std::string recordAll(const std::vector<Event>& events, const KeyTextMarks& marks,
                                 const KeyLayoutTable& layout);

private:
    void append(std::string_view s);
    void writeCode(std::string_view code);
    void writeKey(std::uint8_t key);
    void writeCharacter(char c);
    // The code a key has of its own in key mode, or nullptr.
    const char* codeOfKey(std::uint8_t key) const;

    KeyTextMarks marks_;
    KeyLayoutTable layout_;
    // Keys that type one of "%", "+", "^" without a modifier, with the code of that character.
    std::vector<std::pair<std::uint8_t, const char*>> characterKeys_;

    std::string text_;
    std::uint32_t lastMessage_ = 0;
    std::uint8_t lastKey_ = 0;
    std::uint32_t previousMessage_ = 0;
    std::uint8_t back1_ = 0; // the keys of the events before the last one
    std::uint8_t back2_ = 0;
    std::uint8_t back3_ = 0;
    std::uint8_t held_ = 0; // a key whose release is to be ignored
    // The text before the {ctrl} the last Ctrl press wrote, while that press is the last event.
    std::optional<std::size_t> beforeCtrlPress_;
    // Whether that press's {ctrl} was the first thing that did not fit.
    bool ctrlPressCut_ = false;
    bool cut_ = false;
};

// For `replacement` '%' the pairs start-"alt"-end, for '^' start-"ctrl"-end: while the first
// such mark is followed by exactly one character and the mark again, the three become the
// replacement and the character.
std::string foldKeyText(std::string_view text, char start, char end);

// Start mark, the first word of the two-letter code (or the code itself), end mark.
std::string keyCodeText(std::string_view code, char start, char end);

} // namespace tarn
