#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

#include "config/LogFont.h"

namespace tarn {

class RecordBinding;
class UserInterface;
struct Configuration;

// "Defaults for all bars and menus": the settings every bar and menu shares and the lists with
// special roles. The colours and the font chosen with "Set" are held until OK, which writes
// everything; Cancel writes nothing.
class BarDefaultsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Defaults for all bars and menus";
    static constexpr int kHelpTopic = 119;

    BarDefaultsDialog(Configuration& config, UserInterface& ui, QWidget* parent = nullptr);
    ~BarDefaultsDialog() override;

    // The control of that object name ("ownFont", "trayList", ...).
    template <typename T> T* control(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name));
    }

    void accept() override;

private:
    void updateSetButtons();

    Configuration& config_;
    UserInterface& ui_;
    std::unique_ptr<RecordBinding> binding_;
    std::uint32_t text_;
    std::uint32_t background_;
    LogFont font_;
};

} // namespace tarn
