#pragma once

#include <span>

#include "commands/ActionBuilder.h"

namespace tarn {

// *Script: runs command lists as scripts and the script statements (jumps, conditions, flags,
// variables). Every action but Quit takes the parameter list's text.
class ScriptBuilder : public ActionBuilder {
public:
    ScriptBuilder();

    static std::span<const Action> scriptActions();
    static std::span<const char* const> conditions();

protected:
    void arrangeControls(CommandEntryArea& area) override;
    void arrangeAction(CommandEntryArea& area, int index) override;
    bool takesParameter(int index) const override;
};

} // namespace tarn
