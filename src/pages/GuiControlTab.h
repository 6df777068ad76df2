#pragma once

#include <memory>

#include "session/SheetPage.h"

class QLineEdit;

namespace tarn {

class RecordBinding;

// The GUI Control tab: the utility's user-interface tweaks, a plain form bound to record fields.
class GuiControlTab : public SheetPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "GUI Control";
    static constexpr Template kTemplates{108, 20058};
    static constexpr int kHelpTopic = 102;
    static constexpr int kMaxClipFilter = 250;

    GuiControlTab(ConfigSession& session, bool large, QWidget* parent = nullptr);
    ~GuiControlTab() override;

    int helpTopic() const override { return kHelpTopic; }
    void onSetActive() override;
    bool onKillActive() override;
    bool commitControls() override;

private:
    std::unique_ptr<RecordBinding> binding_;
    QLineEdit* clipFilter_ = nullptr;
};

} // namespace tarn
