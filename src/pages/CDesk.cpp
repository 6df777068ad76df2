#include "pages/CDesk.h"

namespace tarn {

CDesk::CDesk(CConfigApp& app, ConfigSession& session, bool large, QWidget* parent)
    : CPropertyPage(app, session, QString::fromLatin1(kCaption), kTemplates, large, parent) {}

} // namespace tarn
