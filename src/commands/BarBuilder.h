#pragma once

#include <span>

#include "commands/ActionBuilder.h"

namespace tarn {

// *Bar: shows, hides, moves or closes the bar of a command list. Every action names the list.
class BarBuilder : public ActionBuilder {
public:
    static constexpr const char* kListPrompt = "Command list to use for bar:";

    BarBuilder();

    static std::span<const Action> barActions();

protected:
    void arrangeControls(CommandEntryArea& area) override;
    void arrangeAction(CommandEntryArea& area, int index) override;
};

} // namespace tarn
