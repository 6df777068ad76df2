#pragma once

#include <QDialog>

#include <array>
#include <memory>

#include "events/EditHotKeyMouseActionForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarn {

class CommandEntryWidget;
class DialogWindowLink;
class Platform;
class RecordBinding;
class Text;

// "Edit hot key/mouse action" on Qt: the key, its modifiers and windows over the command-entry
// area of an open EditHotKeyMouseActionForm, with OK, Help and Cancel. A line under the key says
// which other entry already uses the key the controls show. Takes part in the window link while
// shown (when a platform is given), so copy, paste and the tray-icon capture reach its area.
class EditHotKeyMouseActionDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kCaptionsLabel =
        "Enter list of captions for target window.  Leave blank for all.";

    // `model` must be open and outlive the dialog.
    EditHotKeyMouseActionDialog(EditHotKeyMouseActionForm& model, Configuration& config,
                                Platform* platform, QWidget* parent = nullptr);
    ~EditHotKeyMouseActionDialog() override;

    EditHotKeyMouseActionForm& model() const { return model_; }
    CommandEntryWidget* area() const { return area_; }
    QComboBox* keyList() const { return key_; }
    QCheckBox* box(const char* name) const;
    QLabel* charThenKeyLabel() const { return charLabel_; }
    QLineEdit* captionsField() const { return captions_; }
    // Which other entry is on the key shown; empty while none is.
    QLabel* sameKeyLabel() const { return sameKey_; }
    QPushButton* okButton() const { return ok_; }

    void accept() override;

private:
    void updateEnabling();
    void updateSameKey();
    std::uint32_t boxBits() const;

    EditHotKeyMouseActionForm& model_;
    std::array<Text*, 1> texts_{};
    std::unique_ptr<RecordBinding> binding_;

    QComboBox* key_;
    QCheckBox* charThenKey_;
    QLabel* charLabel_;
    std::array<QCheckBox*, 4> modifiers_{};
    QCheckBox* disable_;
    QLineEdit* captions_;
    QLabel* sameKey_;
    CommandEntryWidget* area_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* help_;
    DialogWindowLink* link_ = nullptr;
};

} // namespace tarn
