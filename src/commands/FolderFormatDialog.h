#pragma once

#include <QDialog>

#include <array>
#include <optional>
#include <string>

#include "commands/FolderFormatForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tarn {

class NumberField;

// "*Menu Folder format" on Qt: the controls of a FolderFormatForm with OK, Cancel and Help
// (also F1).
class FolderFormatDialog : public QDialog {
    Q_OBJECT
public:
    FolderFormatDialog(FolderFormatForm& model, QWidget* parent = nullptr);

    QCheckBox* box(FolderFormatForm::Box box) const { return boxes_[box]; }
    QComboBox* sortList() const { return sort_; }
    NumberField* columnField() const { return columns_; }
    NumberField* limitField() const { return limit_; }
    QLineEdit* extensionsField() const { return extensions_; }
    QLineEdit* commandField() const { return command_; }
    QPushButton* okButton() const { return ok_; }

    void accept() override;

    // The whole dialog on a keyword line: the new line when the user pressed OK.
    static std::optional<std::string> ask(const std::string& line, UserInterface& ui,
                                          QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The controls into the model.
    void takeControls();

    FolderFormatForm& model_;
    std::array<QCheckBox*, FolderFormatForm::kBoxCount> boxes_{};
    QComboBox* sort_;
    NumberField* columns_;
    QCheckBox* line_;
    QCheckBox* submenus_;
    NumberField* limit_;
    QLineEdit* extensions_;
    QLineEdit* command_;
    QPushButton* ok_;
};

} // namespace tarn
