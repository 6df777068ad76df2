#pragma once

#include <QDialog>
#include <memory>

namespace tarn {

struct Configuration;
class RecordBinding;
class UserInterface;

// Configure virtual desktops: the switches that apply to all nine desktops.
class ConfigureVirtualDesktopsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 134;
    static constexpr const char* kTitle = "Configure virtual desktops";
    static constexpr int kHelpTopic = 106;

    ConfigureVirtualDesktopsDialog(Configuration& config, UserInterface& ui,
                                   QWidget* parent = nullptr);
    ~ConfigureVirtualDesktopsDialog() override;

    void accept() override;

private:
    UserInterface& ui_;
    std::unique_ptr<RecordBinding> binding_;
};

} // namespace tarn
