/*
 * Declares a property page that supplies a special-features caption and a template pair, leaving
 * behaviour to CPropertyPage.
 */
#pragma once

#include "ui/CPropertyPage.h"

namespace tarn {

class CWizSpecial : public CPropertyPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Windows Tarnwick special features";
    static constexpr Template kTemplates{20050, 20050};

    CWizSpecial(CConfigApp& app, ConfigSession& session, bool large, QWidget* parent = nullptr);
};

} // namespace tarn
