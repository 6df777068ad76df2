#pragma once

#include <string>

#include "commands/CCommandBuilder.h"

namespace tarn {

// Edits a built-in that has no form of its own yet: its parameters as one text. A command whose
// controls were not changed is stored back exactly as it was read, so opening never alters it.
class CGenericBuilder : public CCommandBuilder {
public:
    static constexpr const char* kParameterCaption = "Enter parameters";

    explicit CGenericBuilder(CommandKind kind);

    void loadCommand(const CommandRecord& record, CommandEntryArea& area) override;
    void storeCommand(CommandRecord& record, CommandEntryArea& area) override;
    int helpTopic() const override { return helpTopic_; }
    void layout(CommandEntryArea& area) override;

    // An action chosen for this built-in elsewhere (the Wiz menu) starts the parameters.
    void presetAction(CommandEntryArea& area, const std::string& keyword);

private:
    struct Loaded {
        Text commandText;
        std::string command;
        std::string parameters;
        std::string moreCommands;
    };

    // The catalogue's topic for the name in the command field.
    void updateHelpTopic(const CommandEntryArea& area);
    bool unchangedSinceLoad(const CommandEntryArea& area) const;

    int helpTopic_;
    bool loaded_ = false;
    Loaded loadedState_;
};

} // namespace tarn
