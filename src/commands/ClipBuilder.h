#pragma once

#include <span>

#include "commands/ActionBuilder.h"

namespace tarn {

// *Clip: the clip menus, clip files, dates and texts put on the clipboard.
class ClipBuilder : public ActionBuilder {
public:
    static constexpr const char* kFilterPrefix = "Clip files (*.txt;*.clprtf)|*.txt;*.clprtf|";

    ClipBuilder();

    static std::span<const Action> clipActions();

    void browseParameter(CommandEntryArea& area, const std::string& filterPrefix) override;

protected:
    void arrangeControls(CommandEntryArea& area) override;
    void arrangeAction(CommandEntryArea& area, int index) override;
    bool takesParameter(int index) const override;
};

} // namespace tarn
