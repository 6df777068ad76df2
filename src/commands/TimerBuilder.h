#pragma once

#include <span>

#include "commands/ActionBuilder.h"

namespace tarn {

// *Timer: starts, stops, clears and sets the utility's timers. Every action takes the
// parameter field's text.
class TimerBuilder : public ActionBuilder {
public:
    TimerBuilder();

    static std::span<const Action> timerActions();

protected:
    void arrangeControls(CommandEntryArea& area) override;
    void arrangeAction(CommandEntryArea& area, int index) override;
};

} // namespace tarn
