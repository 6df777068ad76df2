#pragma once

#include "ui/CPropertyPage.h"

namespace tarn {

class CPropGUI : public CPropertyPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "GUI Control";
    static constexpr Template kTemplates{108, 20058};

    CPropGUI(CConfigApp& app, ConfigSession& session, bool large, QWidget* parent = nullptr);
};

} // namespace tarn
