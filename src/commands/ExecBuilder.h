#pragma once

#include <span>
#include <string>

#include "commands/ActionBuilder.h"

namespace tarn {

// *Exec: assorted actions of the utility (command line, scrolling, sound, the scheduler, ...).
class ExecBuilder : public ActionBuilder {
public:
    static constexpr const char* kFolderChooserTitle = "Select folder";

    ExecBuilder();

    static std::span<const Action> execActions();

    void actionChosen(CommandEntryArea& area) override;
    void browseParameter(CommandEntryArea& area, const std::string& filterPrefix) override;

protected:
    void arrangeAction(CommandEntryArea& area, int index) override;
    bool takesParameter(int index) const override;
};

} // namespace tarn
