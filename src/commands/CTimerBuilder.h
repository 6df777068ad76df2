#pragma once

#include <span>

#include "commands/CActionBuilder.h"

namespace tarn {

// *Timer: starts, stops, clears and sets the utility's timers. Every action takes the
// parameter field's text.
class CTimerBuilder : public CActionBuilder {
public:
    CTimerBuilder();

    static std::span<const Action> timerActions();

protected:
    void arrangeControls(CommandEntryArea& area) override;
    void arrangeAction(CommandEntryArea& area, int index) override;
};

} // namespace tarn
