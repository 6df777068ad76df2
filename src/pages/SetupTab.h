#pragma once

#include <cstdint>
#include <memory>

#include "session/SheetPage.h"

class QComboBox;

namespace tarn {

class RecordBinding;

// The Setup tab: window-handling lists and explorer-window options of the utility, and the
// actions beyond the file (show all bars, desktop icons, text import and export, Advanced
// setup).
class SetupTab : public SheetPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Setup";
    static constexpr Template kTemplates{107, 20056};
    static constexpr int kHelpTopic = 101;

    SetupTab(ConfigSession& session, bool large, QWidget* parent = nullptr);
    ~SetupTab() override;

    int helpTopic() const override { return kHelpTopic; }
    void onSetActive() override;
    bool onKillActive() override;
    bool commitControls() override;

    // The buttons.
    void showAllBars();
    void saveDesktopIcons();
    void restoreDesktopIcons();
    void importText();
    void exportText();
    void advancedSetup();
    // Shows what the configuration check finds in the configuration as it is now.
    void checkConfiguration();

private:
    // Posts a message to the running utility; nothing happens when it is not running.
    void postToUtility(std::uint32_t message);

    std::unique_ptr<RecordBinding> binding_;
    QComboBox* force_ = nullptr;
    QComboBox* view_ = nullptr;
    QComboBox* sort_ = nullptr;
};

} // namespace tarn
