#pragma once

#include <QDialog>

#include <optional>
#include <string>

#include "lists/ItemChangeForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tarn {

class NumberField;

// "Item change" on Qt: the controls of a ItemChangeForm with OK, Help and Cancel.
class ItemChangeDialog : public QDialog {
    Q_OBJECT
public:
    ItemChangeDialog(ItemChangeForm& model, QWidget* parent = nullptr);

    // These accessors hand out the dialog's own child widgets; Qt deletes them together with the
    // dialog, so a caller must not delete or keep them.
    QComboBox* listField() const { return list_; }
    NumberField* firstField() const { return first_; }
    NumberField* lastField() const { return last_; }
    QCheckBox* hideBox() const { return hide_; }
    QCheckBox* ownTextBox() const { return ownText_; }
    QCheckBox* ownBackBox() const { return ownBack_; }
    QLineEdit* newTextField() const { return newText_; }
    QCheckBox* saveBox() const { return save_; }
    QPushButton* textColourButton() const { return textColour_; }
    QPushButton* backColourButton() const { return backColour_; }
    QPushButton* okButton() const { return ok_; }

    // May return with the dialog still open, when the model cannot compose its text.
    void accept() override;

    // The whole dialog on a parameter text: the composed text when the user pressed OK.
    static std::optional<std::string> ask(const std::string& text, std::size_t room,
                                          Configuration& config, UserInterface& ui,
                                          QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void takeControls();

    ItemChangeForm& model_;
    QComboBox* list_;
    NumberField* first_;
    NumberField* last_;
    QCheckBox* hide_;
    QCheckBox* ownText_;
    QCheckBox* ownBack_;
    QPushButton* textColour_;
    QPushButton* backColour_;
    QLineEdit* newText_;
    QCheckBox* save_;
    QPushButton* ok_;
};

} // namespace tarn
