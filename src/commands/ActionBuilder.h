#pragma once

#include <span>
#include <string>

#include "commands/CommandBuilder.h"

namespace tarn {

// The pattern most built-in builders share: an action list with a help line, the action keyword
// first in the parameters, then flag words and the action's parameter text.
class ActionBuilder : public CommandBuilder {
public:
    // An action keyword and the description the help line shows for it.
    struct Action {
        const char* keyword;
        const char* description;
    };

    void layout(CommandEntryArea& area) override;
    void loadCommand(const CommandRecord& record, CommandEntryArea& area) override;
    void storeCommand(CommandRecord& record, CommandEntryArea& area) override;
    void actionChosen(CommandEntryArea& area) override;
    void actionHighlighted(CommandEntryArea& area) override;
    int helpTopic() const override;

    std::span<const Action> actions() const { return actions_; }

    bool readsTypedWords() const override { return true; }

protected:
    ActionBuilder(CommandKind kind, ParameterControl parameterControl,
                  std::span<const Action> actions, const char* actionCaption);

    // Shows the builder's controls (showControls, then the base layout) and sets the captions
    // and fixed lists that do not depend on the action. By default: the action label, list and
    // help line only.
    virtual void arrangeControls(CommandEntryArea& area);
    // Shows or hides the parameter controls for the action and sets the prompt.
    virtual void arrangeAction(CommandEntryArea& area, int index);
    // Whether the action's parameter text is written.
    virtual bool takesParameter(int index) const;
    // The action keyword as it is written: by default the selected entry as the list has it.
    virtual std::string storedKeyword(const CommandEntryArea& area) const;
    // The flag words written after the action keyword, each with its leading blank.
    virtual std::string flagWords(const CommandEntryArea& area, int index) const;
    // The action token as read, turned into the keyword to look up (a builder may take marks
    // off it and set controls from them).
    virtual std::string readActionToken(CommandEntryArea& area, std::string token);
    // Reads the flag words at the start of the rest of the parameters, after the action token
    // as it was written; returns what is left.
    virtual std::string loadFlagWords(CommandEntryArea& area, const std::string& token,
                                      std::string rest);

    // The action the arrangement follows: the selected keyword compared with every entry but
    // the last; no match (no selection, or the last entry) gives the last.
    int chosenActionIndex(const CommandEntryArea& area) const;
    // Selects the entry equal to the keyword in any letter case, the first when there is none.
    void selectAction(CommandEntryArea& area, const std::string& keyword) const;
    // Shows or hides the parameter control, the parameter label and, with `browse`, the
    // parameter browse button (hidden otherwise); a shown label gets the prompt.
    void showParameter(CommandEntryArea& area, bool shown, const char* prompt,
                       bool browse = false) const;
    // The prompt of the action in a table kept beside the actions, one entry each; nullptr for
    // an action without a parameter and for no action.
    static const char* promptOf(std::span<const char* const> prompts, int index);
    // Splits the record's command text into the area: further commands into their field,
    // the program part into the command field. Returns the parameters.
    static std::string loadProgramPart(const CommandRecord& record, CommandEntryArea& area);
    // The command text of the command field with `parameters` and the further commands.
    static std::string composeStored(const CommandEntryArea& area, const std::string& parameters);

private:
    std::span<const Action> actions_;
    const char* actionCaption_;
};

} // namespace tarn
