#pragma once

#include <functional>
#include <optional>
#include <string>

#include "commands/CommandEntryController.h"
#include "config/CommandRecord.h"

namespace tarn {

// "Enter command": one further command composed with the full command-entry machinery and
// returned as a single line, for the more-commands field of an area. The work-folder,
// more-commands and message text controls exist for the shared routines but are not placed.
class EnterCommandForm {
public:
    static constexpr const char* kTitle = "Enter command";
    static constexpr const char* kCommandLabelCaption =
        "Enter &command, or select from drop down, or browse with button";
    static constexpr int kHelpTopic = 110;

    // Shows the open dialog modally and forwards the user's actions to it; true when the user
    // pressed OK.
    using ModalRunner = std::function<bool(EnterCommandForm& dialog)>;

    // `result` receives the command on OK and is not touched otherwise.
    EnterCommandForm(std::string& result, const CommandEntryServices& services);

    CommandEntryController& controller() { return controller_; }
    const CommandEntryArea& area() const { return controller_.area(); }

    // Fills the command list (without *Message) and loads the empty command.
    void open();
    // OK: the composed command into the result, its program part quoted when it holds a blank.
    void ok();
    // The "Help" button and every other help request in the dialog.
    void help();
    // The dialog closes (after OK or Cancel).
    void close();

    // The whole dialog: opened, run, and the command when confirmed.
    static std::optional<std::string> ask(const CommandEntryServices& services,
                                          const ModalRunner& run);

    // The single-line form of a command text: a program part before the parameter mark is
    // quoted and the parameters follow the closing quote directly.
    static std::string singleLineCommand(const std::string& commandText);

private:
    std::string& result_;
    CommandRecord scratch_;
    CommandEntryController controller_;
};

} // namespace tarn
