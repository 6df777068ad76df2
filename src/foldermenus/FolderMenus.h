#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands/FolderMenuChoice.h"
#include "foldermenus/FolderMenuBuilder.h"
#include "foldermenus/FolderMenuPopup.h"

namespace tarn {

class GlobalSettings;
class Platform;
class UserInterface;

// The folder-menu picks of the command-entry areas and the builders, over the one builder
// state kept for the whole run.

// The Start-menu button's pick: items are numbered from here, the format is fixed.
inline constexpr int kStartMenuFirstId = 10000;
inline constexpr const char* kStartMenuFormat = "autocol 22";
inline constexpr const char* kSelectFolderTitle = "Select folder";

// The folder list of the Start-menu pick: the user's Start menu, then the machine-wide one
// (not on Windows 95/98) and the desktop (when the settings include desktop icons), each
// after a separator.
std::string startMenuFolderList(const GlobalSettings& settings);

// The state shared by every pick, made on first use and kept until releaseFolderMenus.
FolderMenuBuilder& sharedFolderMenus();
// Frees the shared state and everything it holds; the clean-up at exit calls it.
void releaseFolderMenus();

// Builds the folder menu of the list and format, shows it and returns the chosen entry, with
// a shortcut followed to its target (see FolderMenuBuilder::choose for `separator`); nothing
// when the menu was closed (or an entry without a command was chosen, which beeps). The menus
// are gone when it returns.
std::optional<FolderMenuChoice> pickFromFolderMenu(Platform& platform, FolderMenuPopup& popup,
                                                   std::string_view folderList,
                                                   std::string_view format, int firstId,
                                                   char separator = kNoSeparatorCode);
// The Start-menu button: the Start menu, the machine-wide one and the desktop as the
// settings say, in columns of 22.
std::optional<FolderMenuChoice> pickFromStartMenu(Platform& platform, FolderMenuPopup& popup,
                                                  const GlobalSettings& settings);
// Same, straight into a record (see FolderMenuChoice::putInto); `name`, when given, gets the
// entry's name. False when nothing was chosen and the record is unchanged.
bool pickStartMenuCommand(Platform& platform, FolderMenuPopup& popup,
                          const GlobalSettings& settings, CommandRecord& record,
                          std::string* name = nullptr);

// The folder chooser of the work-folder and folder browse buttons: file-system folders only.
std::optional<std::string> browseForFolder(UserInterface& ui, const std::string& startPath = {});

} // namespace tarn
