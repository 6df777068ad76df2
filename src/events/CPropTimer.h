#pragma once

#include "ui/CPropertyPage.h"

namespace tarn {

class CPropTimer : public CPropertyPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Timers";
    static constexpr Template kTemplates{20042, 20057};

    CPropTimer(CConfigApp& app, ConfigSession& session, bool large, QWidget* parent = nullptr);
};

} // namespace tarn
