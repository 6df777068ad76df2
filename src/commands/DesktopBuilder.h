#pragma once

#include <span>
#include <string>

#include "commands/ActionBuilder.h"

namespace tarn {

// *Desktop: desktop icons, the taskbar and the display resolution.
class DesktopBuilder : public ActionBuilder {
public:
    static constexpr const char* kFilterPrefix = "Icon Pos files (*.iconpos)|*.iconpos|";

    DesktopBuilder();

    static std::span<const Action> desktopActions();

    void browseParameter(CommandEntryArea& area, const std::string& filterPrefix) override;

protected:
    void arrangeAction(CommandEntryArea& area, int index) override;
    bool takesParameter(int index) const override;
};

} // namespace tarn
