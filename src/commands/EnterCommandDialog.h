#pragma once

#include <QDialog>

#include <optional>
#include <string>

#include "commands/EnterCommandForm.h"

class QPushButton;

namespace tarn {

class CommandEntryWidget;
class DialogWindowLink;
class Platform;

// "Enter command" on Qt: the command-entry area of an open EnterCommandForm with OK, "Help"
// and Cancel. While it is shown it takes part in the window link (when a platform is given),
// so the copy and paste messages of a peer reach its area.
class EnterCommandDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kHelpCaption = "Help";

    // `model` must be open and outlive the dialog; the caller confirms or drops it afterwards.
    EnterCommandDialog(EnterCommandForm& model, Platform* platform, QWidget* parent = nullptr);

    EnterCommandForm& model() const { return model_; }
    CommandEntryWidget* area() const { return area_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* helpButton() const { return help_; }
    QPushButton* cancelButton() const { return cancel_; }
    // Nothing without a platform.
    DialogWindowLink* link() const { return link_; }

    // The whole dialog, modal: the command composed when the user pressed OK.
    static std::optional<std::string> ask(const CommandEntryServices& services, Platform* platform,
                                          QWidget* parent);

private:
    EnterCommandForm& model_;
    CommandEntryWidget* area_;
    QPushButton* ok_;
    QPushButton* help_;
    QPushButton* cancel_;
    DialogWindowLink* link_ = nullptr;
};

} // namespace tarn
