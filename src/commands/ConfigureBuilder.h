#pragma once

#include <span>

#include "commands/ActionBuilder.h"

namespace tarn {

// *Configure: opens the editor on a tab. The action alone is the command.
class ConfigureBuilder : public ActionBuilder {
public:
    ConfigureBuilder();

    static std::span<const Action> configureActions();

protected:
    void arrangeControls(CommandEntryArea& area) override;
    bool takesParameter(int index) const override;
};

} // namespace tarn
