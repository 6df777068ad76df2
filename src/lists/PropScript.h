#pragma once

#include "ui/CPropertyPage.h"

namespace tarn {

// The Command Lists tab; in the first-run wizard its wizard form.
class PropScript : public CPropertyPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Command Lists";
    static constexpr Template kTemplates{109, 20055};
    // The wizard form is the "Set Bar and Tray Icons" page of the first-run wizard.
    static constexpr const char* kWizardCaption = "Set Bar and Tray Icons";

    PropScript(CConfigApp& app, ConfigSession& session, bool large, bool wizard,
               QWidget* parent = nullptr);

    bool wizardForm() const { return wizard_; }

private:
    bool wizard_;
};

} // namespace tarn
