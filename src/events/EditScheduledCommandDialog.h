#pragma once

#include <QDialog>

#include <array>
#include <optional>

#include "events/EditScheduledCommandForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tarn {

class CommandEntryWidget;
class DialogWindowLink;
class NumberField;
class Platform;

// "Edit scheduled command" on Qt: the kind, date, time, interval and "Disable" over the
// command-entry area of an open EditScheduledCommandForm, with OK, Help and Cancel. Takes part in
// the window link while shown (when a platform is given), so copy, paste and the tray-icon capture
// reach its area.
class EditScheduledCommandDialog : public QDialog {
    Q_OBJECT
public:
    using Kind = EditScheduledCommandForm::Kind;
    using DatePart = EditScheduledCommandForm::DatePart;

    // `model` must be open and outlive the dialog.
    EditScheduledCommandDialog(EditScheduledCommandForm& model, Platform* platform,
                               QWidget* parent = nullptr);
    ~EditScheduledCommandDialog() override;

    EditScheduledCommandForm& model() const { return model_; }
    CommandEntryWidget* area() const { return area_; }
    QRadioButton* kindButton(Kind kind) const;
    // The field of a date part; the fields are left to right in the model's field order.
    NumberField* dateField(DatePart part) const;
    QLabel* dateFieldLabel(int position) const { return fieldLabels_[position]; }
    // The picker, when the dialog uses one.
    QDateEdit* datePicker() const { return picker_; }
    QLabel* pickerLabel() const { return pickerLabel_; }
    QLabel* dateLine() const { return dateLine_; }
    NumberField* hourField() const { return hour_; }
    NumberField* minuteField() const { return minute_; }
    QCheckBox* pmBox() const { return pm_; }
    QComboBox* intervalField() const { return interval_; }
    QCheckBox* disableBox() const { return disable_; }
    QPushButton* todayButton() const { return today_; }
    QPushButton* nowButton() const { return now_; }
    QPushButton* okButton() const { return ok_; }

    // OK: false when something was refused; the dialog then stays as it is.
    bool store();
    void accept() override;

private:
    void kindClicked(Kind kind);
    void dateFieldEdited();
    void checkDateFields();
    void setToday();
    void applyEnabling();
    std::optional<int> fieldValue(DatePart part) const;
    Kind checkedKind() const;

    EditScheduledCommandForm& model_;
    std::array<QRadioButton*, 3> kinds_{};
    std::array<NumberField*, 3> fields_{}; // by DatePart
    std::array<QLabel*, 3> fieldLabels_{}; // left to right
    QDateEdit* picker_ = nullptr;
    QLabel* pickerLabel_ = nullptr;
    QLabel* dateLine_ = nullptr;
    NumberField* hour_ = nullptr;
    NumberField* minute_ = nullptr;
    QCheckBox* pm_ = nullptr;
    QComboBox* interval_ = nullptr;
    QCheckBox* disable_ = nullptr;
    QPushButton* today_ = nullptr;
    QPushButton* now_ = nullptr;
    CommandEntryWidget* area_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
    DialogWindowLink* link_ = nullptr;
};

} // namespace tarn
