#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarn {

class UserInterface;
struct Configuration;

// "Item change": the parameter text by which a command changes an item of a bar while the
// utility runs (its text, colours, whether it is hidden, for one item or a range), composed
// from controls and read back into them.
class ItemChangeForm {
public:
    static constexpr const char* kTitle = "Item change";
    static constexpr int kHelpTopic = 124;
    static constexpr int kMaxItemNumber = 500;
    static constexpr std::size_t kTextLimit = 261;
    // A colour of -1 leaves the item's colour as it is.
    static constexpr std::int32_t kUnchangedColour = -1;
    // The state of a three-state box that leaves the setting as it is.
    static constexpr int kUnchanged = 2;

    static constexpr const char* kListCaption = "Select &command list with item";
    static constexpr const char* kRangeCaption = "Item &number range";
    static constexpr const char* kRangeNote =
        "Set first item number 0 to select most recently pressed button";
    static constexpr const char* kHideCaption = "Hide (gray to leave unchanged)";
    static constexpr const char* kOwnTextCaption = "Use own &text color (gray to leave unchanged)";
    static constexpr const char* kOwnBackCaption =
        "Use own &background color (gray to leave unchanged)";
    static constexpr const char* kTextColourCaption = "Te&xt color...";
    static constexpr const char* kBackColourCaption = "Back&ground Color...";
    static constexpr const char* kNewTextCaption =
        "Ne&w button text (set blank to leave unchanged)";
    static constexpr const char* kSaveCaption = "Save change in configuration file";

    // `parameter` gives the text and receives the composed one on OK; the composed text may
    // hold at most `room` characters.
    ItemChangeForm(std::string& parameter, std::size_t room, Configuration& config,
                   UserInterface& ui);

    // The names of all command lists, sorted, for the list field's drop-down.
    const std::vector<std::string>& listNames() const { return listNames_; }

    std::string listName;
    std::string firstItem = "0"; // the number fields as typed; checked on OK
    std::string lastItem = "0";
    int hide = kUnchanged; // 0 off, 1 on, kUnchanged
    int ownText = kUnchanged;
    int ownBack = kUnchanged;
    std::int32_t textColour = kUnchangedColour;
    std::int32_t backColour = kUnchangedColour;
    std::string newText;
    bool save = false;

    // The controls from a parameter text (done on construction): keyword and value pairs up to
    // the end of the text; keywords in any letter case; unknown pairs are left out.
    void read(std::string_view text);

    struct Composed {
        std::optional<std::string> text;
        std::string message;
        enum class Field { None, FirstItem, LastItem, ListName, NewText } field = Field::None;
    };
    // The parameter text of the controls, or the message that refuses them.
    Composed compose() const;
    // OK: the composed text into the caller's; false, with the message shown and nothing
    // written, when the controls are refused.
    bool ok();
    // The colour buttons: the chooser from the current colour; Cancel keeps it.
    void chooseTextColour();
    void chooseBackColour();
    void help();

private:
    std::string& parameter_;
    std::size_t room_;
    Configuration& config_;
    UserInterface& ui_;
    std::vector<std::string> listNames_;
};

} // namespace tarn
