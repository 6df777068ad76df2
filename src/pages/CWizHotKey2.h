/*
 * Declares a property page that adds only its caption and template pair to CPropertyPage; it
 * overrides no behaviour here.
 */
#pragma once

#include "ui/CPropertyPage.h"

namespace tarn {

class CWizHotKey2 : public CPropertyPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Windows Tarnwick hot keys and mouse actions.";
    static constexpr Template kTemplates{20049, 20049};

    CWizHotKey2(CConfigApp& app, ConfigSession& session, bool large, QWidget* parent = nullptr);
};

} // namespace tarn
