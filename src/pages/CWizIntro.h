/*
 * Declares a property page that supplies an introduction caption and a template pair, leaving
 * behaviour to CPropertyPage.
 */
#pragma once

#include "ui/CPropertyPage.h"

namespace tarn {

class CWizIntro : public CPropertyPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Introduction to Windows Tarnwick";
    static constexpr Template kTemplates{20048, 20048};

    CWizIntro(CConfigApp& app, ConfigSession& session, bool large, QWidget* parent = nullptr);
};

} // namespace tarn
