/*
 * Names each page after its layout's template id and gives it a minimum size, converted from
 * dialog units to pixels with the page's own font.
 */
#include "ui/CPropertyPage.h"

#include "ui/DialogUnits.h"

namespace tarn {

CPropertyPage::CPropertyPage(CConfigApp& app, ConfigSession& session, const QString& caption,
                             Template templates, bool large, QWidget* parent)
    : QWidget(parent), app_(app), session_(session), caption_(caption), templates_(templates),
      large_(large) {
    setObjectName(QStringLiteral("page%1").arg(templateId()));
    setMinimumSize(DialogUnits(font()).toPixels(QSize(widthUnits(), kHeight)));
}

} // namespace tarn
