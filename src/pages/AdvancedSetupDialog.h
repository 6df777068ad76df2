#pragma once

#include <QDialog>
#include <memory>

namespace tarn {

struct Configuration;
class RecordBinding;
class UserInterface;

// Advanced setup: timing values, special characters and switches of the general settings.
class AdvancedSetupDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 142;
    static constexpr const char* kTitle = "Advanced setup";
    static constexpr int kHelpTopic = 122;

    AdvancedSetupDialog(Configuration& config, UserInterface& ui, QWidget* parent = nullptr);
    ~AdvancedSetupDialog() override;

    // A refused number keeps the dialog open and stores nothing.
    void accept() override;

private:
    void loadCharacters();
    void storeCharacters();

    Configuration& config_;
    UserInterface& ui_;
    std::unique_ptr<RecordBinding> binding_;
};

} // namespace tarn
