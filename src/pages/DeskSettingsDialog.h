#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QLineEdit;

namespace tarn {

struct Configuration;
class RecordBinding;
class Text;
class UserInterface;

// Desktop Settings: the name, initial command list and wallpaper of one virtual desktop.
class DeskSettingsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 198;

    DeskSettingsDialog(Configuration& config, int row, UserInterface& ui,
                       QWidget* parent = nullptr);
    ~DeskSettingsDialog() override;

    void accept() override;
    // "...": the chosen wallpaper file replaces the edit's text.
    void chooseWallpaper();

private:
    Configuration& config_;
    int row_;
    UserInterface& ui_;
    std::array<Text*, 3> texts_{}; // name, initial list, wallpaper
    std::unique_ptr<RecordBinding> binding_;
    QLineEdit* wallpaper_ = nullptr;
};

} // namespace tarn
