/*
 * Shows three word-wrapped text labels, one under the other, and binds no control to the session's
 * settings.
 */
#include "pages/WizardIntroPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"

namespace tarn {

WizardIntroPage::WizardIntroPage(ConfigSession& session, bool large, QWidget* parent)
    : SheetPage(session, QString::fromLatin1(kCaption), kTemplates, large, parent) {
    const DialogUnits units(font());
    auto* layout = dialogLayout(this, units, dlu::kMargin);
    for (const char* text : {kThanks, kPurpose, kBars}) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    // Takes up the spare height, so the labels stay together at the top.
    layout->addStretch(1);
}

} // namespace tarn
