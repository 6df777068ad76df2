/*
 * Declares a property page that supplies the caption and template pair for finishing the
 * configuration, leaving behaviour to CPropertyPage.
 */
#pragma once

#include "ui/CPropertyPage.h"

namespace tarn {

class PropWizEnd : public CPropertyPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Finish Windows Tarnwick configuration";
    static constexpr Template kTemplates{20051, 20051};

    PropWizEnd(CConfigApp& app, ConfigSession& session, bool large, QWidget* parent = nullptr);
};

} // namespace tarn
