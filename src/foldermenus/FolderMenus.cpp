/*
 * Runs a folder menu from its folder list to the entry the user picked. One builder, shared by
 * every pick, numbers the entries, builds the menus and later turns the chosen id back into a
 * command. The Start-menu functions supply a fixed format and first id, then pass through the same
 * general pick; the last of them also writes the result into a command record.
 */
#include "foldermenus/FolderMenus.h"

#include "config/CommandRecord.h"
#include "config/GlobalSettings.h"
#include "shared/UserInterface.h"

#include <memory>

namespace tarn {

namespace {

std::unique_ptr<FolderMenuBuilder>& sharedState() {
    // Being local to the function, the pointer is set up on the first call; it stays null until a
    // pick needs the builder.
    static std::unique_ptr<FolderMenuBuilder> state;
    return state;
}

} // namespace

std::string startMenuFolderList(const GlobalSettings& settings) {
    std::string list = "Start menu";
    // With both conditions met the list reads "Start menu,sep,AllStart Menu,sep,Desktop".
    if (settings.get(GlobalSettings::isWin9x) == 0) {
        list += ",sep,AllStart Menu";
    }
    if (settings.get(GlobalSettings::includeDesktopIconsInCaptionButton) != 0) {
        list += ",sep,Desktop";
    }
    return list;
}

FolderMenuBuilder& sharedFolderMenus() {
    std::unique_ptr<FolderMenuBuilder>& state = sharedState();
    if (!state) {
        state = std::make_unique<FolderMenuBuilder>();
    }
    return *state;
}

void releaseFolderMenus() {
    // References handed out by sharedFolderMenus dangle from here on; a later call there makes a
    // fresh builder.
    sharedState().reset();
}

std::optional<FolderMenuChoice> pickFromFolderMenu(Platform& platform, FolderMenuPopup& popup,
                                                   std::string_view folderList,
                                                   std::string_view format, int firstId,
                                                   char separator) {
    FolderMenuBuilder& menus = sharedFolderMenus();
    menus.begin(firstId);
    const int top = menus.build(platform, folderList, format, popup.metrics());
    const std::optional<int> chosen = popup.show(menus.menus(), top);
    // The menus go before the result is looked at, so a cancelled pick drops them too. The choose
    // call below follows this, so whatever it needs to resolve an id must outlast destroy.
    menus.destroy();
    if (!chosen) {
        return std::nullopt;
    }
    FolderMenuChoice choice;
    switch (menus.choose(platform, *chosen, choice, separator)) {
    case FolderMenuBuilder::ChoiceResult::Chosen:
        return choice;
    case FolderMenuBuilder::ChoiceResult::Beep:
        popup.beep();
        break;
    case FolderMenuBuilder::ChoiceResult::None:
        break;
    }
    return std::nullopt;
}

std::optional<FolderMenuChoice> pickFromStartMenu(Platform& platform, FolderMenuPopup& popup,
                                                  const GlobalSettings& settings) {
    return pickFromFolderMenu(platform, popup, startMenuFolderList(settings), kStartMenuFormat,
                              kStartMenuFirstId,
                              static_cast<char>(settings.get(GlobalSettings::commandSeparator)));
}

bool pickStartMenuCommand(Platform& platform, FolderMenuPopup& popup,
                          const GlobalSettings& settings, CommandRecord& record,
                          std::string* name) {
    const std::optional<FolderMenuChoice> choice = pickFromStartMenu(platform, popup, settings);
    if (!choice) {
        return false;
    }
    // The separator is the same setting the pick used. On the false return above, neither the
    // record nor the name has been touched.
    choice->putInto(record, static_cast<char>(settings.get(GlobalSettings::commandSeparator)));
    if (name != nullptr) {
        *name = choice->name;
    }
    return true;
}

std::optional<std::string> browseForFolder(UserInterface& ui, const std::string& startPath) {
    return ui.chooseFolder(kSelectFolderTitle, startPath);
}

} // namespace tarn
