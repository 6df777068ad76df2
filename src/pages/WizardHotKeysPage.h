#pragma once

#include <array>

#include "pages/WizardExamples.h"
#include "session/SheetPage.h"

class QCheckBox;

class QLabel;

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
    // Under the boxes, and on a box, when a checked example found no room.
    static constexpr const char* kLimitNote =
        "Tarnwick keeps at most 149 hot keys and mouse actions: remove one on the Key/Mouse tab "
        "to add this example.";

    WizardHotKeysPage(ConfigSession& session, bool large, QWidget* parent = nullptr);

    void onSetActive() override;
    bool onKillActive() override;
    bool commitControls() override;

    QCheckBox* exampleBox(std::size_t index) const { return boxes_.at(index); }
    QLabel* limitNote() const { return limitNote_; }

private:
    // The boxes as the hot keys stand; a box checked in vain says why it is unchecked again.
    void showExamples(const WizardExamples::Choice& wanted);

    std::array<QCheckBox*, WizardExamples::kCount> boxes_{};
    QLabel* limitNote_ = nullptr;
};

} // namespace tarn
