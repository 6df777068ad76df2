#pragma once

#include "ui/CPropertyPage.h"

namespace tarn {

class CPropSetup : public CPropertyPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Setup";
    static constexpr Template kTemplates{107, 20056};

    CPropSetup(CConfigApp& app, ConfigSession& session, bool large, QWidget* parent = nullptr);
};

} // namespace tarn
