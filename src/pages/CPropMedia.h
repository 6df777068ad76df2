/*
 * Declares the Media property page, which adds a caption, a template pair and a constructor to
 * CPropertyPage.
 */
#pragma once

#include "ui/CPropertyPage.h"

namespace tarn {

class CPropMedia : public CPropertyPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Media";
    static constexpr Template kTemplates{20047, 20054};

    CPropMedia(CConfigApp& app, ConfigSession& session, bool large, QWidget* parent = nullptr);
};

} // namespace tarn
