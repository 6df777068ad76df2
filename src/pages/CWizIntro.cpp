#include "pages/CWizIntro.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/DialogUnits.h"

namespace tarn {

CWizIntro::CWizIntro(CConfigApp& app, ConfigSession& session, bool large, QWidget* parent)
    : CPropertyPage(app, session, QString::fromLatin1(kCaption), kTemplates, large, parent) {
    const DialogUnits units(font());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(units.x(7), units.y(7), units.x(7), units.y(7));
    layout->setSpacing(units.y(7));
    for (const char* text : {kThanks, kPurpose, kBars}) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addStretch(1);
}

} // namespace tarn
