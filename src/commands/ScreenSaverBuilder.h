#pragma once

#include <span>
#include <string>

#include "commands/ActionBuilder.h"

namespace tarn {

// *ScreenSaver: enables, disables, starts, stops and changes the screen saver.
class ScreenSaverBuilder : public ActionBuilder {
public:
    static constexpr const char* kFilterPrefix = "Screen saver files (*.scr)|*.scr|";

    ScreenSaverBuilder();

    static std::span<const Action> screenSaverActions();

    void browseParameter(CommandEntryArea& area, const std::string& filterPrefix) override;

protected:
    void arrangeControls(CommandEntryArea& area) override;
    void arrangeAction(CommandEntryArea& area, int index) override;
    bool takesParameter(int index) const override;
};

} // namespace tarn
