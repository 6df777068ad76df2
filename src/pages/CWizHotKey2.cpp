/*
 * Hands the caption and the template pair to CPropertyPage, which receives every argument.
 */
#include "pages/CWizHotKey2.h"

namespace tarn {

CWizHotKey2::CWizHotKey2(CConfigApp& app, ConfigSession& session, bool large, QWidget* parent)
    : CPropertyPage(app, session, QString::fromLatin1(kCaption), kTemplates, large, parent) {}

} // namespace tarn
