#pragma once

#include <span>
#include <string>

#include "commands/ActionBuilder.h"

namespace tarn {

// *Window: an action on a target window. "!" after the action keyword asks for no error
// message when there is no such window.
class WindowBuilder : public ActionBuilder {
public:
    struct Target {
        const char* keyword;
        const char* description; // shown in the sample line
    };

    static constexpr const char* kErrorCheckCaption = "Error if no such window";
    static constexpr const char* kTargetPrompt =
        "Select target window or enter captions separated by commas.";
    static constexpr const char* kActiveDescription = "Selects the active window.";
    static constexpr const char* kCaptionListDescription =
        "Selects window specified by list of captions.";

    WindowBuilder();

    static std::span<const Action> windowActions();
    static std::span<const Target> targets();

    void layout(CommandEntryArea& area) override;
    void loadCommand(const CommandRecord& record, CommandEntryArea& area) override;
    void storeCommand(CommandRecord& record, CommandEntryArea& area) override;
    void actionChosen(CommandEntryArea& area) override;
    void targetChanged(CommandEntryArea& area) override;
    void browseParameter(CommandEntryArea& area, const std::string& filterPrefix) override;

    // The target text after a new position: the old text without the position it started with.
    static std::string withoutLeadingPosition(const std::string& text);

protected:
    void arrangeControls(CommandEntryArea& area) override;
    void arrangeAction(CommandEntryArea& area, int index) override;
    std::string readActionToken(CommandEntryArea& area, std::string token) override;
};

} // namespace tarn
