#pragma once

#include <span>
#include <string>

#include "commands/CommandBuilder.h"

namespace tarn {

// *Keys, *Mouse and *Message: keys or mouse actions sent to a window, or a message shown. No
// action list; the parameters are one text. *Message keeps its text in the record's work
// folder and "On top" in topMost. The arrangement follows the whole text of the command field,
// so typing over the name re-arranges the same builder.
class SendBuilder : public CommandBuilder {
public:
    struct KeyItem {
        const char* text;
        const char* keyword; // nullptr for the recorder
    };

    static constexpr const char* kOnTopCaption = "On top";
    static constexpr const char* kMessageTextCaption = "Enter message te&xt.";
    static constexpr const char* kMessagePrompt =
        "Enter n to autoclose after n seconds else leave blank.";
    static constexpr const char* kMousePrompt =
        "Enter actions.  Use button to select. Replace x, y, left, right with numbers.";
    static constexpr const char* kKeysPrompt =
        "Enter keys to send. Use button to select or record keys.";
    // The key menu's first column holds this many items; the rest form the second.
    static constexpr std::size_t kFirstColumnItems = 22;
    static constexpr const char* kKeysCut =
        "The recorded keys do not all fit into the command's 262 characters: the keys after the "
        "last whole one that fits were left out.";

    SendBuilder();

    static std::span<const KeyItem> keyItems();
    static std::span<const char* const> mouseActions();

    void layout(CommandEntryArea& area) override;
    void loadCommand(const CommandRecord& record, CommandEntryArea& area) override;
    void storeCommand(CommandRecord& record, CommandEntryArea& area) override;
    void browseParameter(CommandEntryArea& area, const std::string& filterPrefix) override;
    int helpTopic() const override { return helpTopic_; }

private:
    enum class Name { Keys, Mouse, Message };
    // What the command field names, by its whole text.
    static Name nameOf(const CommandEntryArea& area);

    int helpTopic_;
};

} // namespace tarn
