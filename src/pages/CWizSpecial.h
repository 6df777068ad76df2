#pragma once

#include <memory>

#include "ui/CPropertyPage.h"

namespace tarn {

class RecordBinding;

// The wizard's page of four user-interface features, bound to their record fields.
class CWizSpecial : public CPropertyPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Windows Tarnwick special features";
    static constexpr Template kTemplates{20050, 20050};

    CWizSpecial(CConfigApp& app, ConfigSession& session, bool large, QWidget* parent = nullptr);
    ~CWizSpecial() override;

    int wizardButtons() const override { return Back | Next; }
    void onSetActive() override;
    bool onKillActive() override;
    bool commitControls() override;

private:
    std::unique_ptr<RecordBinding> binding_;
};

} // namespace tarn
