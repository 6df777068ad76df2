#pragma once

#include <QDialog>

#include <string>

#include "commands/EnterInfoForm.h"

class QLineEdit;
class QPushButton;

namespace tarn {

// "Enter information" on Qt: one line of text for a EnterInfoForm, with OK and Cancel.
class EnterInfoDialog : public QDialog {
    Q_OBJECT
public:
    // `model` must outlive the dialog; the caller confirms it afterwards.
    explicit EnterInfoDialog(EnterInfoForm& model, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // askText with this dialog: true on OK, with the text in `buffer`.
    static bool ask(QWidget* parent, std::string& buffer, const std::string& title);

private:
    EnterInfoForm& model_;
    QLineEdit* edit_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace tarn
