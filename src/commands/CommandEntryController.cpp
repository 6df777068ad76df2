#include "commands/CommandEntryController.h"

#include "commands/BuilderSelection.h"
#include "commands/CommandSyntax.h"
#include "commands/WizMenu.h"
#include "platform/Platform.h"

#include <utility>

namespace tarn {

CommandEntryController::CommandEntryController(const CommandEntryServices& services)
    : area_(services) {}

void CommandEntryController::open(const CommandRecord& record) {
    // Without the reset, load() would hand the old builder to selectBuilder, which may keep it; a
    // dialog that opens starts with a new one.
    builder_.reset();
    load(record);
}

void CommandEntryController::load(const CommandRecord& record) {
    // What the command shown before left in the controls (a hidden target, a box cleared) is
    // no part of this one: a builder chosen for it later would show and store it.
    area_.clearContents();
    builder_ = selectBuilder(area_, record.commandText, std::move(builder_));
    builder_->loadCommand(record, area_);
    area_.setCommandTyped(false);
    builder_->actionHighlighted(area_);
    loaded_ = record;
    loadedContents_ = area_.contents();
}

void CommandEntryController::store(CommandRecord& record) {
    takeTypedWords();
    if (builder_ && !area_.commandTyped() && area_.contents() == loadedContents_) {
        record = loaded_;
        return;
    }
    compose(record);
}

void CommandEntryController::peek(CommandRecord& record) {
    const CommandEntryArea::Controls controls = area_.controls();
    const bool typed = area_.commandTyped();
    store(record);
    area_.restoreControls(controls);
    area_.setCommandTyped(typed);
}

void CommandEntryController::compose(CommandRecord& record) {
    if (builder_) {
        builder_->storeCommand(record, area_);
    }
}

void CommandEntryController::close() {
    builder_.reset();
}

void CommandEntryController::textEdited(ControlId id, const std::string& text) {
    switch (id) {
    case ControlId::CommandField:
        commandTextEdited(text);
        return;
    case ControlId::ParameterList:
        parameterListEdited(text);
        return;
    case ControlId::ParameterField:
    case ControlId::WorkFolderField:
    case ControlId::MoreCommandsField:
    case ControlId::MessageTextField: {
        EntryControl& control = area_[id];
        // A limit of 0 stands for no limit here, so the text is then kept whole.
        control.text = control.limit != 0 ? cutText(text, control.limit) : text;
        return;
    }
    default:
        return; // not an edit
    }
}

void CommandEntryController::commandTextEdited(const std::string& text) {
    EntryControl& field = area_[ControlId::CommandField];
    field.text = cutText(text, field.limit);
    field.selected = -1;
    area_.setCommandTyped(true);
    reselectBuilder();
}

void CommandEntryController::commandEntryChosen(int index) {
    EntryControl& field = area_[ControlId::CommandField];
    // An index outside the list changes nothing: with 3 entries, only 0 to 2 go on.
    if (index < 0 || static_cast<std::size_t>(index) >= field.entries.size()) {
        return;
    }
    field.selectEntry(index);
    reselectBuilder();
}

void CommandEntryController::browseCommand() {
    const std::optional<std::string> chosen = area_.chooseOpenFile(kCommandChooserTitle, {});
    if (!chosen) {
        return;
    }
    area_[ControlId::CommandField].text = *chosen;
    reselectBuilder();
}

void CommandEntryController::startMenuPick() {
    const auto& pick = area_.services().pickFromStartMenu;
    if (!pick) {
        browseCommand();
        return;
    }
    const std::optional<FolderMenuChoice> choice = pick();
    if (!choice) {
        return;
    }
    area_[ControlId::CommandField].text = choice->program;
    // The builder is settled before the arguments and folder are written, so whatever the change
    // of builder does to these fields, the shortcut's values are what remains.
    reselectBuilder();
    // A shortcut brings its arguments and folder; a plain file leaves them as they were.
    if (choice->fromShortcut) {
        area_[ControlId::ParameterField].text = choice->arguments;
        area_[ControlId::WorkFolderField].text = choice->workFolder;
    }
    if (std::string* name = area_.nameField()) {
        *name = choice->name;
    }
}

void CommandEntryController::wizButton() {
    if (const std::optional<WizChoice> choice = showWizMenu(area_)) {
        applyWizChoice(*choice);
    }
}

// The order matters: the new command settles the builder, the action is looked up in the list as
// that builder has it, and the target only after the action was applied. A name that findEntry
// reports with a negative index leaves the selection as it was.
void CommandEntryController::applyWizChoice(const WizChoice& choice) {
    area_[ControlId::CommandField].text = choice.builtin;
    reselectBuilder();
    if (choice.action) {
        EntryControl& actions = area_[ControlId::ActionList];
        const int index = actions.findEntry(*choice.action);
        if (index >= 0) {
            actions.selectEntry(index);
            builder_->actionChosen(area_);
            builder_->actionHighlighted(area_);
        }
    }
    if (choice.target) {
        EntryControl& targets = area_[ControlId::ParameterList];
        const int index = targets.findEntry(*choice.target);
        if (index >= 0) {
            targets.selectEntry(index);
            builder_->targetChanged(area_);
        }
    }
}

void CommandEntryController::actionChosen(int index) {
    if (!builder_) {
        return;
    }
    // Marks the choice as confirmed, so a later actionListClosed has nothing to put back. If the
    // close comes first, it restores the old action and this call then selects the chosen one.
    actionBeforeList_.reset();
    area_[ControlId::ActionList].selectEntry(index);
    builder_->actionChosen(area_);
}

void CommandEntryController::actionListOpened() {
    actionBeforeList_ = area_[ControlId::ActionList].selected;
    helpLineBeforeList_ = area_[ControlId::ActionHelpLine].caption;
}

void CommandEntryController::actionListClosed() {
    // Example: opened on entry 2, highlight moved to 5, closed without a choice. 5 differs from 2,
    // so entry 2 is highlighted again and the saved help line put back. The exchange empties the
    // memory, so a second close does nothing.
    const std::optional<int> before = std::exchange(actionBeforeList_, std::nullopt);
    if (!before || *before == area_[ControlId::ActionList].selected) {
        return;
    }
    actionHighlighted(*before);
    // Without a selection the builder leaves the help line alone.
    area_[ControlId::ActionHelpLine].caption = helpLineBeforeList_;
}

void CommandEntryController::actionHighlighted(int index) {
    if (!builder_) {
        return;
    }
    area_[ControlId::ActionList].selectEntry(index);
    builder_->actionHighlighted(area_);
}

void CommandEntryController::parameterListEntryChosen(int index) {
    if (!builder_) {
        return;
    }
    area_[ControlId::ParameterList].selectEntry(index);
    builder_->targetChanged(area_);
}

void CommandEntryController::parameterListEdited(const std::string& text) {
    EntryControl& list = area_[ControlId::ParameterList];
    list.text = cutText(text, list.limit);
    // The builder hears of typed and chosen targets through the same call; a selection of -1 marks
    // the typed one.
    list.selected = -1;
    if (builder_) {
        builder_->targetChanged(area_);
    }
}

void CommandEntryController::browseParameter() {
    if (builder_) {
        builder_->browseParameter(area_, {});
    }
}

void CommandEntryController::browseWorkFolder() {
    if (builder_) {
        builder_->browseWorkFolder(area_);
    }
}

void CommandEntryController::browseMoreCommands(bool shiftHeld) {
    if (builder_) {
        builder_->browseMoreCommands(area_, shiftHeld);
    }
}

void CommandEntryController::showBuiltinHelp() {
    if (builder_) {
        area_.ui().showHelpTopic(builder_->helpTopic());
    }
}

void CommandEntryController::copyCommand() {
    if (builder_) {
        builder_->storeCommand(area_.clipboard(), area_);
    }
}

void CommandEntryController::pasteCommand() {
    const CommandRecord& clipboard = area_.clipboard();
    builder_ = selectBuilder(area_, clipboard.commandText, std::move(builder_));
    builder_->loadCommand(clipboard, area_);
    area_.setCommandTyped(false);
}

void CommandEntryController::trayIconCaptured(std::uint32_t message, std::uint32_t iconNumber) {
    if (builder_) {
        builder_->trayIconCaptured(area_, message, iconNumber);
    }
}

bool CommandEntryController::acceptsWindowMessage(std::uint32_t message) {
    return message == msg::kCopyCommand || message == msg::kPasteCommand ||
           message == msg::kTrayIconCaptured;
}

// True means that the message was one of the three, not that it had an effect: without a builder,
// a copy or a captured icon changes nothing. For the icon, wParam carries the message and lParam
// the icon number, each cut to its low 32 bits.
bool CommandEntryController::handleWindowMessage(std::uint32_t message, std::int64_t wParam,
                                                 std::int64_t lParam) {
    if (!acceptsWindowMessage(message)) {
        return false;
    }
    switch (message) {
    case msg::kCopyCommand:
        copyCommand();
        return true;
    case msg::kPasteCommand:
        pasteCommand();
        return true;
    case msg::kTrayIconCaptured:
        trayIconCaptured(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam));
        return true;
    default:
        return false;
    }
}

void CommandEntryController::checkToggled(ControlId id, int state) {
    if (id == ControlId::FirstCheck || id == ControlId::SecondCheck) {
        area_[id].check = state;
    }
}

void CommandEntryController::selectionChanged(ControlId id, int start, int end) {
    area_[id].selection = {start, end};
}

bool CommandEntryController::focusChanged(std::optional<ControlId> id) {
    const bool leftCommandField =
        area_.focus() == ControlId::CommandField && id != ControlId::CommandField;
    area_.setFocus(id);
    return leftCommandField && takeTypedWords();
}

bool CommandEntryController::takeTypedWords() {
    if (!builder_ || !area_.commandTyped()) {
        return false;
    }
    const std::string typed = withoutTrailingBlanks(area_[ControlId::CommandField].text);
    std::string_view name;
    std::string_view words;
    if (!typed.empty() && typed.front() == '"') {
        // A quoted program (or name) with words after its closing quote, as a command line
        // is often pasted: the words are its parameters, whatever the builder.
        const std::size_t closing = typed.find('"', 1);
        if (closing == std::string::npos || closing + 1 >= typed.size() ||
            typed[closing + 1] != ' ') {
            return false;
        }
        name = std::string_view(typed).substr(1, closing - 1);
        words = std::string_view(typed).substr(closing + 2);
    } else {
        // Unquoted, a blank may belong to a program's path; a built-in's name ends there, and
        // so does a first word that is a program when the whole text names nothing.
        const std::size_t blank = typed.find(' ');
        if (blank == std::string::npos ||
            (!builder_->readsTypedWords() && !startsWithAProgram(typed, blank))) {
            return false;
        }
        name = std::string_view(typed).substr(0, blank);
        words = std::string_view(typed).substr(blank + 1);
    }
    if (words.find_first_not_of(' ') == std::string_view::npos) {
        return false;
    }
    // What the controls hold now (work folder, further commands) stays; the typed words
    // take the place of the action and its parameters.
    CommandRecord current;
    builder_->storeCommand(current, area_);
    current.commandText = composeCommandLine(
        name, withMoreCommands(words, area_.separator(), area_[ControlId::MoreCommandsField].text));
    builder_->loadCommand(current, area_);
    builder_->actionHighlighted(area_);
    return true;
}

bool CommandEntryController::startsWithAProgram(const std::string& typed, std::size_t blank) const {
    const CommandEntryServices& services = area_.services();
    if (builder_->kind() != CommandKind::Program || !services.pathExists || !services.isProgram) {
        return false;
    }
    return !services.pathExists(typed) && services.isProgram(typed.substr(0, blank));
}

void CommandEntryController::reselectBuilder() {
    // Trailing blanks are dropped for the choice only. The field keeps them, so a blank typed
    // before the next word is not taken away while the user types.
    const std::string text = withoutTrailingBlanks(area_[ControlId::CommandField].text);
    builder_ = selectBuilder(area_, text, std::move(builder_));
    builder_->actionHighlighted(area_);
}

} // namespace tarn
