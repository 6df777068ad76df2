#pragma once

#include <QDialog>

#include <array>
#include <memory>

class QLineEdit;
class QPushButton;

namespace tarn {

class KeyLayoutTable;
class RecordBinding;
class UserInterface;
struct Configuration;

// "Key/Mouse setup": the timing and gesture settings all hot keys share, and the char-then-key
// character. OK writes them all; Cancel nothing.
class KeyMouseSetupDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Key/Mouse setup";
    static constexpr int kHelpTopic = 117;
    // The entries of the three time lists, in milliseconds.
    static constexpr std::array<const char*, 15> kTimes = {"0",    "100",  "250",  "500",  "750",
                                                           "1000", "1250", "1500", "2000", "2500",
                                                           "3000", "4000", "5000", "7500", "9000"};

    // `layout` tells which characters need Shift.
    KeyMouseSetupDialog(Configuration& config, UserInterface& ui, const KeyLayoutTable& layout,
                        QWidget* parent = nullptr);
    ~KeyMouseSetupDialog() override;

    // The control of that object name ("doubleTap", "character", "minLength", ...).
    template <typename T> T* control(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* characterField() const { return character_; }
    QPushButton* okButton() const { return ok_; }
    // How often a typed character was refused (each with a beep).
    int refusals() const { return refusals_; }

    void accept() override;

private:
    void characterEdited();

    Configuration& config_;
    UserInterface& ui_;
    const KeyLayoutTable& layout_;
    std::unique_ptr<RecordBinding> binding_;
    QLineEdit* character_;
    QPushButton* ok_;
    bool initialising_ = true;
    int refusals_ = 0;
};

} // namespace tarn
