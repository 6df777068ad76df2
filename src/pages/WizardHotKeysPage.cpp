#include "pages/WizardHotKeysPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "session/ConfigSession.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"

namespace tarn {

WizardHotKeysPage::WizardHotKeysPage(ConfigSession& session, bool large, QWidget* parent)
    : SheetPage(session, QString::fromLatin1(kCaption), kTemplates, large, parent) {
    const DialogUnits units(font());
    auto* layout = dialogLayout(this, units, 2);
    auto* intro = new QLabel(QString::fromLatin1(kIntro), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addWidget(new QLabel(QString::fromLatin1(kHint), this));
    for (std::size_t i = 0; i < WizardExamples::kCount; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(WizardExamples::kExamples[i].caption), this);
        box->setObjectName(QStringLiteral("example%1").arg(i));
        boxes_[i] = box;
        layout->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, box] { emit edited(captionOf(box)); });
    }
    layout->addStretch(1);
}

void WizardHotKeysPage::onSetActive() {
    const WizardExamples::Choice on = WizardExamples::current(session().config().hotKeys);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i]->setChecked(on[i]);
    }
}

bool WizardHotKeysPage::onKillActive() {
    return commitControls();
}

bool WizardHotKeysPage::commitControls() {
    WizardExamples::Choice chosen{};
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        chosen[i] = boxes_[i]->isChecked();
    }
    WizardExamples::apply(session().config().hotKeys, chosen, Configuration::kMaxEditableRecords);
    return true;
}

} // namespace tarn
