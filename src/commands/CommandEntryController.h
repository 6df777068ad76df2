#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/CommandBuilder.h"
#include "commands/CommandEntryArea.h"
#include "commands/WizChoice.h"

namespace tarn {

// Drives one command-entry area: owns the area's model and its current builder, and takes the
// area's events. A widget renders area() and forwards the user's actions to the methods below;
// after each call it shows the model again. Programmatic changes of a widget must not be
// forwarded back as edits.
class CommandEntryController {
public:
    static constexpr const char* kCommandChooserTitle = "Open";

    explicit CommandEntryController(const CommandEntryServices& services);

    CommandEntryArea& area() { return area_; }
    const CommandEntryArea& area() const { return area_; }
    // The current builder; nullptr before open and after close.
    CommandBuilder* builder() const { return builder_.get(); }

    // --- Life cycle ------------------------------------------------------------------------
    // The dialog opens on a record: a new builder for its text, then its contents.
    void open(const CommandRecord& record);
    // Another record into the same area (a dialog that shows several commands through tabs):
    // the current builder stays when it is of the record's kind; nothing the controls held
    // for the command before stays in them.
    void load(const CommandRecord& record);
    // The controls into the record (OK, or leaving a tab). While the user has changed nothing
    // since the record was loaded, the record as it was loaded: a command is written back byte
    // for byte, even one the builder would write otherwise (a keyword it does not know, a
    // text cut at its length).
    void store(CommandRecord& record);
    // The controls into the record as the builder writes them, changed or not.
    void compose(CommandRecord& record);
    // What store would write now, the controls left as they are: words typed after a
    // built-in's name are read for the record but stay in the field being typed into.
    void peek(CommandRecord& record);
    // The dialog closes: the builder goes.
    void close();

    // --- Events --------------------------------------------------------------------------
    // The user changed the text of an edit or editable list. The command field and the
    // parameter list react (see below); the other edits only keep the text.
    void textEdited(ControlId id, const std::string& text);
    // The user typed in the command field: the builder follows the text.
    void commandTextEdited(const std::string& text);
    // An entry of the command field's list was chosen.
    void commandEntryChosen(int index);
    // The command browse button, and the Start-menu button (a file chooser as well).
    void browseCommand();
    void startMenuPick();
    // The Wiz button: the Wiz menu through the popup service, then applyWizChoice.
    void wizButton();
    // What the dialog does with a Wiz choice: the built-in into the command field, the builder
    // chosen again, then the action and the target selected.
    void applyWizChoice(const WizChoice& choice);
    // The action list: a choice confirmed, or the selection moved.
    void actionChosen(int index);
    void actionHighlighted(int index);
    // The action list's drop-down opened or closed. While it is open the selection follows the
    // highlight (actionHighlighted), and with it the help line; closed without a choice, the
    // selection and the help line are what they were before it opened.
    void actionListOpened();
    void actionListClosed();
    // The parameter list: an entry chosen (its text then edited is textEdited).
    void parameterListEntryChosen(int index);
    void parameterListEdited(const std::string& text);
    // The browse buttons.
    void browseParameter();
    void browseWorkFolder();
    void browseMoreCommands(bool shiftHeld);
    // The built-in help button.
    void showBuiltinHelp();
    // Copy and paste with the command clipboard (the buttons, and messages 1350 and 1351).
    void copyCommand();
    void pasteCommand();
    // Message 1426 from the utility's library.
    void trayIconCaptured(std::uint32_t message, std::uint32_t iconNumber);
    // The messages a dialog with this area accepts from the window link; true when handled.
    bool handleWindowMessage(std::uint32_t message, std::int64_t wParam, std::int64_t lParam);
    // Whether handleWindowMessage takes the message, without handling it: a dialog answers its
    // sender first and handles the message afterwards.
    static bool acceptsWindowMessage(std::uint32_t message);

    // A check box was clicked: its new state.
    void checkToggled(ControlId id, int state);
    // The selection or caret of an edit moved.
    void selectionChanged(ControlId id, int start, int end);
    // The keyboard focus moved to a control of the area, or left it.
    // True when leaving the command field moved typed words into the controls.
    bool focusChanged(std::optional<ControlId> id);

private:
    // Chooses the builder again for the command field's text (trailing blanks removed).
    void reselectBuilder();
    // Words typed after the name of a built-in with an action list ("*Window Min Notepad"), or
    // after a quoted program path ("C:\Program Files\x.exe" -a, quoted) or after an unquoted
    // first word that is a program ("gedit notes.txt"), go into the controls
    // as if that command had been loaded, and the field keeps the name: left in the program
    // part they would reach the utility behind the parameter mark, followed by whatever the
    // controls held.
    // True when it did.
    bool takeTypedWords();
    // Whether the text typed for a plain program starts with a program of its own, the words
    // after `blank` being its parameters.
    bool startsWithAProgram(const std::string& typed, std::size_t blank) const;

    CommandEntryArea area_;
    std::unique_ptr<CommandBuilder> builder_;
    // The record last loaded and the area's contents right after it was.
    CommandRecord loaded_;
    std::vector<EntryControl> loadedContents_;
    // The action selected when the drop-down opened, until a choice or the close.
    std::optional<int> actionBeforeList_;
    std::string helpLineBeforeList_;
};

} // namespace tarn
