#include "pages/WizardFinishPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "session/ConfigSession.h"
#include "shared/UserInterface.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"

namespace tarn {

WizardFinishPage::WizardFinishPage(ConfigSession& session, bool large, QWidget* parent)
    : SheetPage(session, QString::fromLatin1(kCaption), kTemplates, large, parent) {
    const DialogUnits units(font());
    auto* layout = dialogLayout(this, units, dlu::kMargin);
    auto label = [this, layout](const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setWordWrap(true);
        layout->addWidget(l);
    };
    label(kDone);
    label(kRestart);
    showHelp_ = new QCheckBox(QString::fromLatin1(kShowHelp), this);
    showHelp_->setObjectName(QStringLiteral("showHelp"));
    layout->addWidget(showHelp_);
    label(kManual);
    layout->addStretch(1);
}

void WizardFinishPage::onSetActive() {
    showHelp_->setChecked(true);
}

void WizardFinishPage::onWizardFinish() {
    if (showHelp_->isChecked()) {
        session().ui().showHelpTopic(kIntroductoryHelpTopic);
    }
}

} // namespace tarn
