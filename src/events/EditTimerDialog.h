#pragma once

#include <QDialog>

#include <memory>

#include "events/EditTimerForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace tarn {

class CommandEntryWidget;
class DialogWindowLink;
class NumberField;
class Platform;
class RecordBinding;

// "Edit timer" on Qt: the timer's name, flags and values over the command-entry area of an
// open EditTimerForm, with OK, Cancel, Help and Clear. Takes part in the window link while
// shown (when a platform is given), so copy, paste and the tray-icon capture reach its area.
class EditTimerDialog : public QDialog {
    Q_OBJECT
public:
    // `model` must be open and outlive the dialog.
    EditTimerDialog(EditTimerForm& model, Configuration& config, Platform* platform,
                    QWidget* parent = nullptr);
    ~EditTimerDialog() override;

    EditTimerForm& model() const { return model_; }
    CommandEntryWidget* area() const { return area_; }
    QLineEdit* nameField() const { return name_; }
    QCheckBox* runningBox() const { return running_; }
    NumberField* hourField() const { return hour_; }
    NumberField* minuteField() const { return minute_; }
    NumberField* secondField() const { return second_; }
    NumberField* resetHourField() const { return resetHour_; }
    NumberField* resetMinuteField() const { return resetMinute_; }
    QTabBar* tabs() const { return tabs_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* clearButton() const { return clear_; }

    // OK: false when a number was refused; the dialog then stays as it is.
    bool store();
    void accept() override;

private:
    EditTimerForm& model_;
    std::unique_ptr<RecordBinding> binding_;

    QLineEdit* name_;
    QCheckBox* running_;
    NumberField* hour_;
    NumberField* minute_;
    NumberField* second_;
    NumberField* resetHour_;
    NumberField* resetMinute_;
    QTabBar* tabs_;
    CommandEntryWidget* area_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* help_;
    QPushButton* clear_;
    DialogWindowLink* link_ = nullptr;
};

} // namespace tarn
