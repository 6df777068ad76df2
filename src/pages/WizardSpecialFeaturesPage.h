#pragma once

#include <memory>

#include "session/SheetPage.h"

namespace tarn {

class RecordBinding;

// The wizard's page of four user-interface features, bound to their record fields.
class WizardSpecialFeaturesPage : public SheetPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Windows Tarnwick special features";
    static constexpr Template kTemplates{20050, 20050};

    WizardSpecialFeaturesPage(ConfigSession& session, bool large, QWidget* parent = nullptr);
    ~WizardSpecialFeaturesPage() override;

    int wizardButtons() const override { return Back | Next; }
    void onSetActive() override;
    bool onKillActive() override;
    bool commitControls() override;

private:
    std::unique_ptr<RecordBinding> binding_;
};

} // namespace tarn
