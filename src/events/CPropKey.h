/*
 * Declares the property page captioned "Key/Mouse"; its constants feed the base constructor, and
 * CPropertyPage supplies the rest.
 */
#pragma once

#include "ui/CPropertyPage.h"

namespace tarn {

class CPropKey : public CPropertyPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Key/Mouse";
    static constexpr Template kTemplates{20041, 20052};

    CPropKey(CConfigApp& app, ConfigSession& session, bool large, QWidget* parent = nullptr);
};

} // namespace tarn
