#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

#include "lists/EditListItemForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;

namespace tarn {

class CommandEntryWidget;
class DialogWindowLink;
class NumberField;
class RecordBinding;

// "Edit list item" on Qt: the fields of the item over the command-entry area of an open
// EditListItemForm, with OK, Cancel, Apply and Help. Takes part in the window link while shown
// (when a platform is given), so copy, paste and the tray-icon capture reach its area.
class EditListItemDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kNoIconCaption = "(No icon)";

    // `model` must be open and outlive the dialog. `apply` runs after Apply has stored the
    // item (the sheet's applyChanges).
    EditListItemDialog(EditListItemForm& model, Configuration& config, Platform* platform,
                       std::function<void()> apply, QWidget* parent = nullptr);
    ~EditListItemDialog() override;

    EditListItemForm& model() const { return model_; }
    CommandEntryWidget* area() const { return area_; }
    QComboBox* nameField() const { return name_; }
    QComboBox* iconField() const { return icon_; }
    NumberField* iconNumber() const { return iconNumber_; }
    NumberField* widthField() const { return width_; }
    QLabel* iconPreview() const { return preview_; }
    QLabel* noIconLabel() const { return noIcon_; }
    QTabBar* tabs() const { return tabs_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* applyButton() const { return apply_; }

    // Store (OK and Apply): false when a number was refused; the dialog then stays as it is.
    bool store();

    void accept() override;

private:
    void updatePreview();
    void updateSetButtons();
    void syncNameFromModel();
    int iconNumberValue() const;

    EditListItemForm& model_;
    std::function<void()> applyAction_;
    std::array<Text*, 2> texts_{};
    std::unique_ptr<RecordBinding> binding_;
    bool initialising_ = true;

    QComboBox* name_;
    QComboBox* icon_;
    NumberField* iconNumber_;
    QLabel* preview_;
    QLabel* noIcon_;
    QCheckBox* ownBackground_;
    QPushButton* setBackground_;
    QCheckBox* ownText_;
    QPushButton* setText_;
    NumberField* width_;
    QTabBar* tabs_;
    CommandEntryWidget* area_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* apply_;
    QPushButton* help_;
    DialogWindowLink* link_ = nullptr;
};

} // namespace tarn
