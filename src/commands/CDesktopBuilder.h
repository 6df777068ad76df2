/*
 * Declares the *Desktop builder, which changes only the parameter handling and the file filter of
 * the shared action pattern.
 */
#pragma once

#include <span>
#include <string>

#include "commands/CActionBuilder.h"

namespace tarn {

// *Desktop: desktop icons, the taskbar and the display resolution.
class CDesktopBuilder : public CActionBuilder {
public:
    // The closing bar lets the all-files filter be appended directly.
    static constexpr const char* kFilterPrefix = "Icon Pos files (*.iconpos)|*.iconpos|";

    CDesktopBuilder();

    static std::span<const Action> desktopActions();

    void browseParameter(CommandEntryArea& area, const std::string& filterPrefix) override;

protected:
    void arrangeAction(CommandEntryArea& area, int index) override;
    // Must agree with arrangeAction, or hidden text would be stored.
    bool takesParameter(int index) const override;
};

} // namespace tarn
