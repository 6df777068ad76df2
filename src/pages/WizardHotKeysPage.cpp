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
    limitNote_ = new QLabel(QString::fromLatin1(kLimitNote), this);
    limitNote_->setObjectName(QStringLiteral("limitNote"));
    limitNote_->setWordWrap(true);
    limitNote_->hide();
    layout->addWidget(limitNote_);
    layout->addStretch(1);
}

void WizardHotKeysPage::onSetActive() {
    showExamples(WizardExamples::current(session().config().hotKeys));
}

void WizardHotKeysPage::showExamples(const WizardExamples::Choice& wanted) {
    const WizardExamples::Choice on = WizardExamples::current(session().config().hotKeys);
    bool refused = false;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const bool noRoom = wanted[i] && !on[i];
        boxes_[i]->setChecked(on[i]);
        boxes_[i]->setToolTip(noRoom ? QString::fromLatin1(kLimitNote) : QString());
        refused = refused || noRoom;
    }
    limitNote_->setVisible(refused);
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
    // At the limit a checked example is not added: its box unchecks at once, saying why.
    showExamples(chosen);
    return true;
}

} // namespace tarn
