/*
 * Holds the wizard page's caption, template numbers and texts as compile-time constants, which the
 * constructor turns into labels.
 */
#pragma once

#include "session/SheetPage.h"

namespace tarn {

// The first page of the first-run wizard: how to work with bars. Text only.
class WizardIntroPage : public SheetPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Introduction to Windows Tarnwick";
    static constexpr Template kTemplates{20048, 20048};
    static constexpr const char* kThanks = "Thanks for trying Windows Tarnwick.";
    static constexpr const char* kPurpose =
        "This wizard will help you set an initial configuration.";
    // One literal for one label: the line breaks and leading spaces lay out the list. The
    // constructor reads it with fromLatin1, so a character outside Latin-1 would come out wrong.
    static constexpr const char* kBars =
        " Please note how to work with bars:\n"
        "  - Hold Ctrl and drag a bar with the left mouse button to move it.\n"
        "  - Hold Ctrl and click a bar with the right mouse button for its configuration menu.\n"
        "  - A bar button runs its own command for each mouse button: left, middle, right.\n"
        "  - Drag and drop a file onto a bar button to run its command on that file.";

    WizardIntroPage(ConfigSession& session, bool large, QWidget* parent = nullptr);
};

} // namespace tarn
