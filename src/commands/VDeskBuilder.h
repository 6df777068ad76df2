#pragma once

#include <span>

#include "commands/ActionBuilder.h"

namespace tarn {

// *VDesk: the virtual desktops. Only the actions that name a desktop or a command list show
// the parameter list.
class VDeskBuilder : public ActionBuilder {
public:
    VDeskBuilder();

    static std::span<const Action> vdeskActions();

protected:
    void arrangeControls(CommandEntryArea& area) override;
    void arrangeAction(CommandEntryArea& area, int index) override;
    bool takesParameter(int index) const override;
};

} // namespace tarn
