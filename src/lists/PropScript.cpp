/*
 * Sets up the page through CPropertyPage; the wizard flag picks the caption, while the template
 * pair stays the same.
 */
#include "lists/PropScript.h"

namespace tarn {

PropScript::PropScript(CConfigApp& app, ConfigSession& session, bool large, bool wizard,
                       QWidget* parent)
    : CPropertyPage(app, session, QString::fromLatin1(wizard ? kWizardCaption : kCaption),
                    kTemplates, large, parent),
      wizard_(wizard) {}

} // namespace tarn
