/*
 * Edits a private copy of the caller's text and writes it back only on OK, so Cancel needs no
 * undo.
 */
#include "commands/CEnterInfoDlg.h"

#include "commands/CommandSyntax.h"

namespace tarn {

CEnterInfoDlg::CEnterInfoDlg(std::string& buffer, std::string title)
    : buffer_(buffer), title_(std::move(title)), text_(cutText(buffer, kTextLimit)) {}

std::string CEnterInfoDlg::windowTitle() const {
    return title_.empty() ? std::string(kDefaultTitle) : title_;
}

void CEnterInfoDlg::textEdited(const std::string& text) {
    text_ = cutText(text, kTextLimit);
}

void CEnterInfoDlg::ok() {
    // Even without an edit, a text longer than kTextLimit comes back cut, because the constructor
    // already shortened the copy.
    buffer_ = text_;
}

bool askText(const CEnterInfoDlg::ModalRunner& run, std::string& buffer, const std::string& title) {
    CEnterInfoDlg dialog(buffer, title);
    // A missing runner is treated like Cancel.
    if (!run || !run(dialog)) {
        return false;
    }
    dialog.ok();
    return true;
}

} // namespace tarn
