#include "commands/EnterInfoForm.h"

#include "commands/CommandSyntax.h"

namespace tarn {

EnterInfoForm::EnterInfoForm(std::string& buffer, std::string title)
    : buffer_(buffer), title_(std::move(title)), text_(cutText(buffer, kTextLimit)) {}

std::string EnterInfoForm::windowTitle() const {
    return title_.empty() ? std::string(kDefaultTitle) : title_;
}

void EnterInfoForm::textEdited(const std::string& text) {
    text_ = cutText(text, kTextLimit);
}

void EnterInfoForm::ok() {
    buffer_ = text_;
}

bool askText(const EnterInfoForm::ModalRunner& run, std::string& buffer, const std::string& title) {
    EnterInfoForm dialog(buffer, title);
    if (!run || !run(dialog)) {
        return false;
    }
    dialog.ok();
    return true;
}

} // namespace tarn
