#pragma once

#include <cstdint>
#include <string>

#include "commands/CommandKind.h"
#include "commands/ParameterControl.h"
#include "config/CommandRecord.h"

namespace tarn {

class CommandEntryArea;
struct EntryControl;

// A command builder turns the command-entry area into the form of one kind of command and
// converts between a CommandRecord and the controls. The eleven operations are the interface's
// fixed table, in its order; a builder keeps no command data, everything lives in the controls
// between loadCommand and storeCommand.
class CommandBuilder {
public:
    static constexpr int kProgramHelpTopic = 110;

    CommandBuilder(CommandKind kind, ParameterControl parameterControl)
        : kind_(kind), parameterControl_(parameterControl) {}
    virtual ~CommandBuilder() = default;
    CommandBuilder(const CommandBuilder&) = delete;
    CommandBuilder& operator=(const CommandBuilder&) = delete;

    CommandKind kind() const { return kind_; }
    ParameterControl parameterControl() const { return parameterControl_; }

    // 1. File chooser; the chosen path is merged into the parameter control.
    virtual void browseParameter(CommandEntryArea& area, const std::string& filterPrefix);
    // 2. The record into the controls.
    virtual void loadCommand(const CommandRecord& record, CommandEntryArea& area) = 0;
    // 3. The controls into the record; fields the builder does not own stay as they are.
    virtual void storeCommand(CommandRecord& record, CommandEntryArea& area) = 0;
    // 4. An action was chosen in the action list.
    virtual void actionChosen(CommandEntryArea& area);
    // 5. The selection of the action list moved.
    virtual void actionHighlighted(CommandEntryArea& area);
    // 6. The utility's library reported a tray icon (message 1426).
    virtual void trayIconCaptured(CommandEntryArea& area, std::uint32_t message,
                                  std::uint32_t iconNumber);
    // 7. An entry of the parameter list was chosen, or its text edited.
    virtual void targetChanged(CommandEntryArea& area);
    // 8. The work-folder browse button.
    virtual void browseWorkFolder(CommandEntryArea& area);
    // 9. The more-commands browse button; `shiftHeld` when Shift was down as it was pressed.
    virtual void browseMoreCommands(CommandEntryArea& area, bool shiftHeld);
    // 10. The help topic of the built-in help button.
    virtual int helpTopic() const;
    // 11. Arranges the controls for this builder.
    virtual void layout(CommandEntryArea& area);

    // Whether words typed after the built-in's name in the command field are read as the
    // parameters of a loaded command are (an action and what follows it) before the command
    // is stored; otherwise they stay part of the program part.
    virtual bool readsTypedWords() const { return false; }

protected:
    // The control that parameterControl names, or nullptr for none.
    EntryControl* parameterControlOf(CommandEntryArea& area) const;
    // The help topic the catalogue gives the first built-in of this builder's kind.
    int catalogueHelpTopic() const;

private:
    CommandKind kind_;
    ParameterControl parameterControl_;
};

} // namespace tarn
