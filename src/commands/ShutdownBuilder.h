#pragma once

#include <span>
#include <string>

#include "commands/ActionBuilder.h"

namespace tarn {

// *Shutdown: ends the utility, the session or Windows. "noconfirm" and "force" follow the
// action as the two check boxes say.
class ShutdownBuilder : public ActionBuilder {
public:
    static constexpr const char* kConfirmCaption = "Confirm";
    static constexpr const char* kForceCaption = "Force all programs to quit";

    ShutdownBuilder();

    static std::span<const Action> shutdownActions();

protected:
    void arrangeControls(CommandEntryArea& area) override;
    void arrangeAction(CommandEntryArea& area, int index) override;
    bool takesParameter(int index) const override;
    std::string flagWords(const CommandEntryArea& area, int index) const override;
    std::string loadFlagWords(CommandEntryArea& area, const std::string& token,
                              std::string rest) override;
};

} // namespace tarn
