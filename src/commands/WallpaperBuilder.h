#pragma once

#include <span>
#include <string>

#include "commands/ActionBuilder.h"

namespace tarn {

// *Wallpaper: shows or changes the desktop background. Change takes the flag word "parent"
// (a random file from the parent folder) from the "Random parent folder" check box.
class WallpaperBuilder : public ActionBuilder {
public:
    static constexpr const char* kFilterPrefix =
        "Wallpaper files (*.bmp;*.jpg;*.jpeg)|*.bmp;*.jpg;*.jpeg|";
    static constexpr const char* kParentCaption = "Random parent folder";

    WallpaperBuilder();

    static std::span<const Action> wallpaperActions();

    void browseParameter(CommandEntryArea& area, const std::string& filterPrefix) override;

protected:
    void arrangeControls(CommandEntryArea& area) override;
    void arrangeAction(CommandEntryArea& area, int index) override;
    bool takesParameter(int index) const override;
    std::string flagWords(const CommandEntryArea& area, int index) const override;
    std::string loadFlagWords(CommandEntryArea& area, const std::string& token,
                              std::string rest) override;
};

} // namespace tarn
