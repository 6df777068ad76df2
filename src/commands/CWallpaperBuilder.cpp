/*
 * Builds the desktop background command from an action, an optional file or style, and the
 * "parent" flag. arrangeAction switches between the parameter field and the check box as the
 * action changes. flagWords writes the check box out as a word and loadFlagWords reads that word
 * back, so the two must agree on kParentWord and on Change being its only action.
 */
#include "commands/CWallpaperBuilder.h"

#include "commands/CommandEntryArea.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr CActionBuilder::Action kActions[] = {
    {"Show", "Change background without saving new background file name."},
    {"ChangeTo", "Change background to file."},
    {"Change", "Change background to random file in same folder."},
    {"Style", "Change tiling or stretch."},
};

// Follows the row order of kActions, counted from 0; the two must be changed together.
enum Index { kShow, kChangeTo, kChange, kStyle };

constexpr const char* kActionCaption = "Background action:";
constexpr const char* kFilePrompt =
    "Enter bmp or jpg file or leave blank for random file in current folder:";
constexpr const char* kStylePrompt = "Enter center, tile, or stretch";
constexpr const char* kParentWord = "parent";

} // namespace

CWallpaperBuilder::CWallpaperBuilder()
    : CActionBuilder(CommandKind::Wallpaper, ParameterControl::Field, kActions, kActionCaption) {}

std::span<const CActionBuilder::Action> CWallpaperBuilder::wallpaperActions() {
    return kActions;
}

void CWallpaperBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterField, ControlId::ActionLabel, ControlId::ActionList,
                        ControlId::ActionHelpLine, ControlId::SecondCheck});
    CCommandBuilder::layout(area);
    area[ControlId::SecondCheck].caption = kParentCaption;
}

bool CWallpaperBuilder::takesParameter(int index) const {
    return index != kChange;
}

void CWallpaperBuilder::arrangeAction(CommandEntryArea& area, int index) {
    showParameter(area, takesParameter(index), index == kStyle ? kStylePrompt : kFilePrompt, true);
    area[ControlId::SecondCheck].show(index == kChange);
}

// The check box keeps its state while hidden, so the index is tested too: a tick left over from
// Change adds nothing to Show. The result brings its own leading blank.
std::string CWallpaperBuilder::flagWords(const CommandEntryArea& area, int index) const {
    if (index == kChange && area[ControlId::SecondCheck].check != 0) {
        return std::string(" ") + kParentWord;
    }
    return {};
}

std::string CWallpaperBuilder::loadFlagWords(CommandEntryArea& area, const std::string&,
                                             std::string rest) {
    // The action must already be chosen in the area. It is tested first so that the word is taken
    // only for Change; a ChangeTo parameter that starts with "parent" stays whole.
    const bool parent = chosenActionIndex(area) == kChange && takeLeadingWord(rest, kParentWord);
    area[ControlId::SecondCheck].check = parent ? 1 : 0;
    return rest;
}

// The caller's prefix is ignored, so the file dialog is always given the wallpaper filter.
void CWallpaperBuilder::browseParameter(CommandEntryArea& area, const std::string&) {
    CActionBuilder::browseParameter(area, kFilterPrefix);
}

} // namespace tarn
