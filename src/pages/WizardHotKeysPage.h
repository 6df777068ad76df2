#pragma once

#include <array>

#include "pages/WizardExamples.h"
#include "session/SheetPage.h"

class QCheckBox;

namespace tarn {

// The wizard's page of example hot keys and mouse actions: one box each, checked while a hot
// key for it exists; leaving the page adds the checked ones and removes the unchecked ones.
class WizardHotKeysPage : public SheetPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Windows Tarnwick hot keys and mouse actions.";
    static constexpr Template kTemplates{20049, 20049};
    static constexpr const char* kIntro =
        "With Windows Tarnwick, any key or mouse action can be used to run a command or change "
        "windows configuration.  The following selections let you try some examples.";
    static constexpr const char* kHint = "Check to enable the hot key; uncheck to clear.";

    WizardHotKeysPage(ConfigSession& session, bool large, QWidget* parent = nullptr);

    void onSetActive() override;
    bool onKillActive() override;
    bool commitControls() override;

    QCheckBox* exampleBox(std::size_t index) const { return boxes_.at(index); }

private:
    std::array<QCheckBox*, WizardExamples::kCount> boxes_{};
};

} // namespace tarn
