#pragma once

#include "ui/CPropertyPage.h"

namespace tarn {

class CDesk : public CPropertyPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Desktops";
    static constexpr Template kTemplates{20059, 20060};

    CDesk(CConfigApp& app, ConfigSession& session, bool large, QWidget* parent = nullptr);
};

} // namespace tarn
