#pragma once

#include "session/SheetPage.h"

class QCheckBox;

namespace tarn {

// The last page of the first-run wizard; Finish offers the introductory help.
class WizardFinishPage : public SheetPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Finish Windows Tarnwick configuration";
    static constexpr Template kTemplates{20051, 20051};
    static constexpr int kIntroductoryHelpTopic = 9999;
    static constexpr const char* kDone = "You have successfully completed initial configuration.";
    static constexpr const char* kRestart =
        "To run this wizard again, start the configuration with *wiz.  Started without it, the "
        "configuration opens in full, with a tab for every setting.";
    static constexpr const char* kShowHelp = "Show introductory help";
    static constexpr const char* kManual =
        "A printable manual comes with the help file; print it from there to have it at hand.";

    WizardFinishPage(ConfigSession& session, bool large, QWidget* parent = nullptr);

    int wizardButtons() const override { return Back | Finish; }
    void onSetActive() override;
    void onWizardFinish() override;

    QCheckBox* showHelpBox() const { return showHelp_; }

private:
    QCheckBox* showHelp_ = nullptr;
};

} // namespace tarn
