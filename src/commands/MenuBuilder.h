#pragma once

#include <span>
#include <string>

#include "commands/ActionBuilder.h"

namespace tarn {

// *Menu: a command list or folders shown as a popup menu, and the utility's own menus. The
// record's work folder holds the second parameter: the menu position (Show) or the folder-menu
// format keywords (Folder).
class MenuBuilder : public ActionBuilder {
public:
    static constexpr const char* kBrowseFolderItem = "Browse for folder ...";
    static constexpr const char* kFolderChooserTitle = "Select folder";

    MenuBuilder();

    static std::span<const Action> menuActions();
    static std::span<const char* const> folderKeywords();
    static std::span<const char* const> positionKeywords();

    void loadCommand(const CommandRecord& record, CommandEntryArea& area) override;
    void storeCommand(CommandRecord& record, CommandEntryArea& area) override;
    void browseParameter(CommandEntryArea& area, const std::string& filterPrefix) override;
    void browseWorkFolder(CommandEntryArea& area) override;

protected:
    void arrangeControls(CommandEntryArea& area) override;
    void arrangeAction(CommandEntryArea& area, int index) override;
    bool takesParameter(int index) const override;
};

} // namespace tarn
