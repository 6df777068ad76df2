#pragma once

#include <QDialog>

#include <optional>
#include <string>

#include "events/RecordKeystrokesForm.h"
#include "ui/NativeKeyMap.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarn {

struct Configuration;
class KeyCaptureField;

// "Record Keystrokes" on Qt: the controls of a RecordKeystrokesForm. Only the keys typed into its
// own capture field are recorded, never what goes to other windows, so that nothing typed
// elsewhere (a password) ends up in the configuration.
class RecordKeystrokesDialog : public QDialog {
    Q_OBJECT
public:
    RecordKeystrokesDialog(RecordKeystrokesForm& model, const NativeKeyMap& keys,
                           QWidget* parent = nullptr);

    QPushButton* recordButton() const { return record_; }
    QLineEdit* resultField() const { return result_; }
    KeyCaptureField* captureField() const { return capture_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* clearButton() const { return clear_; }
    // Shown while the recording is cut at its limit.
    QLabel* cutNote() const { return cutNote_; }

    void accept() override;
    void reject() override;
    // The text OK gave, folded once more; empty before OK.
    const std::string& keyText() const { return keyText_; }

    // The whole dialog: the utility's hot keys off while it is open, the key text on OK.
    static std::optional<std::string> ask(const Configuration& config, Platform* platform,
                                          QWidget* parent);

private:
    void render();
    void toggleRecording();

    RecordKeystrokesForm& model_;
    const NativeKeyMap& keys_;
    QPushButton* record_;
    QLineEdit* result_;
    KeyCaptureField* capture_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* clear_;
    QLabel* cutNote_;
    std::string keyText_;
};

} // namespace tarn
