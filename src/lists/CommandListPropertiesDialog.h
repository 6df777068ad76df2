#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tarn {

class NumberField;
class RecordBinding;
class Text;
class UserInterface;
struct Configuration;

// "Command list properties": the display properties of one list, edited in its header itself.
// The caller keeps a copy of the header and puts it back unless the dialog ends with OK
// (colours and font are written at once, and Apply saves as well).
class CommandListPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Command list properties";
    static constexpr const char* kBarSizeCaption = "Bar size set from sum of buttons ";
    static constexpr int kHelpTopic = 118;
    static constexpr std::size_t kMaxBackgroundLength = 260;

    // `apply` runs after Apply has stored the header (the sheet's applyChanges).
    CommandListPropertiesDialog(Configuration& config, UserInterface& ui, int list,
                                std::function<void()> apply, QWidget* parent = nullptr);
    ~CommandListPropertiesDialog() override;

    // The control of that object name ("name", "position", "flat", ...).
    template <typename T> T* control(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name));
    }

    // OK and Apply: numbers, then the name checks, then every field. False when refused; the
    // dialog then stays open with what was entered.
    bool store();

    void accept() override;

private:
    void updateEnabling();

    Configuration& config_;
    UserInterface& ui_;
    int list_;
    std::function<void()> applyAction_;
    std::array<Text*, 1> texts_{};
    std::unique_ptr<RecordBinding> binding_;
};

} // namespace tarn
