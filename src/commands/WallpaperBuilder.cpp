#include "commands/WallpaperBuilder.h"

#include "commands/CommandEntryArea.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr ActionBuilder::Action kActions[] = {
    {"Show", "Change background without saving new background file name."},
    {"ChangeTo", "Change background to file."},
    {"Change", "Change background to random file in same folder."},
    {"Style", "Change tiling or stretch."},
};

enum Index { kShow, kChangeTo, kChange, kStyle };

constexpr const char* kActionCaption = "Background action:";
constexpr const char* kFilePrompt =
    "Enter bmp or jpg file or leave blank for random file in current folder:";
constexpr const char* kStylePrompt = "Enter center, tile, or stretch";
constexpr const char* kParentWord = "parent";

} // namespace

WallpaperBuilder::WallpaperBuilder()
    : ActionBuilder(CommandKind::Wallpaper, ParameterControl::Field, kActions, kActionCaption) {}

std::span<const ActionBuilder::Action> WallpaperBuilder::wallpaperActions() {
    return kActions;
}

void WallpaperBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterField, ControlId::ActionLabel, ControlId::ActionList,
                        ControlId::ActionHelpLine, ControlId::SecondCheck});
    CommandBuilder::layout(area);
    area[ControlId::SecondCheck].caption = kParentCaption;
}

bool WallpaperBuilder::takesParameter(int index) const {
    return index != kChange;
}

void WallpaperBuilder::arrangeAction(CommandEntryArea& area, int index) {
    showParameter(area, takesParameter(index), index == kStyle ? kStylePrompt : kFilePrompt, true);
    area[ControlId::SecondCheck].show(index == kChange);
}

std::string WallpaperBuilder::flagWords(const CommandEntryArea& area, int index) const {
    if (index == kChange && area[ControlId::SecondCheck].check != 0) {
        return std::string(" ") + kParentWord;
    }
    return {};
}

std::string WallpaperBuilder::loadFlagWords(CommandEntryArea& area, const std::string&,
                                            std::string rest) {
    const bool parent = chosenActionIndex(area) == kChange && takeLeadingWord(rest, kParentWord);
    area[ControlId::SecondCheck].check = parent ? 1 : 0;
    return rest;
}

void WallpaperBuilder::browseParameter(CommandEntryArea& area, const std::string&) {
    ActionBuilder::browseParameter(area, kFilterPrefix);
}

} // namespace tarn
