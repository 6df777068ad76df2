#pragma once

#include <span>

#include "commands/CActionBuilder.h"

namespace tarn {

// *VDesk: the virtual desktops. Only the actions that name a desktop or a command list show
// the parameter list.
class CVDeskBuilder : public CActionBuilder {
public:
    CVDeskBuilder();

    static std::span<const Action> vdeskActions();

protected:
    void arrangeControls(CommandEntryArea& area) override;
    void arrangeAction(CommandEntryArea& area, int index) override;
    bool takesParameter(int index) const override;
};

} // namespace tarn
