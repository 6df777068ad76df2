/*
 * Passes the page's caption and templates to CPropertyPage and adds nothing else.
 */
#include "events/CPropKey.h"

namespace tarn {

CPropKey::CPropKey(CConfigApp& app, ConfigSession& session, bool large, QWidget* parent)
    : CPropertyPage(app, session, QString::fromLatin1(kCaption), kTemplates, large, parent) {}

} // namespace tarn
