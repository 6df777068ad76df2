#include "commands/EnterCommandForm.h"

#include "commands/CommandSyntax.h"

namespace tarn {

EnterCommandForm::EnterCommandForm(std::string& result, const CommandEntryServices& services)
    : result_(result), controller_(services) {
    CommandEntryArea& area = controller_.area();
    area[ControlId::CommandLabel].caption = kCommandLabelCaption;
    for (ControlId id :
         {ControlId::WorkFolderLabel, ControlId::WorkFolderField, ControlId::WorkFolderBrowseButton,
          ControlId::MoreCommandsLabel, ControlId::MoreCommandsField,
          ControlId::MoreCommandsBrowseButton, ControlId::MessageTextField, ControlId::WizButton}) {
        area[id].placed = false;
    }
}

void EnterCommandForm::open() {
    // *Message keeps its text outside the command line, which this dialog cannot return.
    controller_.area().fillCommandList({"*Message"});
    scratch_ = CommandRecord::empty();
    controller_.open(scratch_);
}

void EnterCommandForm::ok() {
    controller_.store(scratch_);
    result_ = singleLineCommand(scratch_.commandText.str());
}

void EnterCommandForm::help() {
    controller_.area().ui().showHelpTopic(kHelpTopic);
}

void EnterCommandForm::close() {
    controller_.close();
}

std::optional<std::string> EnterCommandForm::ask(const CommandEntryServices& services,
                                                 const ModalRunner& run) {
    std::string result;
    EnterCommandForm dialog(result, services);
    dialog.open();
    const bool confirmed = run && run(dialog);
    if (confirmed) {
        dialog.ok();
    }
    dialog.close();
    if (!confirmed) {
        return std::nullopt;
    }
    return result;
}

std::string EnterCommandForm::singleLineCommand(const std::string& commandText) {
    const std::size_t mark = commandText.find(kParameterMark);
    if (mark == std::string::npos) {
        return cutText(commandText, kMaxEntryFieldLength);
    }
    const std::string quoted =
        '"' + commandText.substr(0, mark) + '"' + commandText.substr(mark + 1);
    return cutText(quoted, kMaxEntryFieldLength);
}

} // namespace tarn
