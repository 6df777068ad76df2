/*
 * Declares the property page captioned "Scheduler"; caption and template pair are constants, the
 * rest comes from CPropertyPage.
 */
#pragma once

#include "ui/CPropertyPage.h"

namespace tarn {

class CPropAlarm : public CPropertyPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Scheduler";
    static constexpr Template kTemplates{20043, 197};

    CPropAlarm(CConfigApp& app, ConfigSession& session, bool large, QWidget* parent = nullptr);
};

} // namespace tarn
