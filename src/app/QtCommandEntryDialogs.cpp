#include "app/QtCommandEntryDialogs.h"

#include "config/Configuration.h"
#include "events/RecordKeystrokesDialog.h"
#include "foldermenus/FolderMenus.h"
#include "foldermenus/QtFolderMenuPopup.h"
#include "lists/ItemChangeDialog.h"

namespace tarn {

CommandEntryDialogs qtCommandEntryDialogs() {
    CommandEntryDialogs dialogs;
    dialogs.itemChange = [](const std::string& text, std::size_t room, Configuration& config,
                            UserInterface& ui, QWidget* parent) {
        return ItemChangeDialog::ask(text, room, config, ui, parent);
    };
    dialogs.recordKeystrokes = [](Configuration& config, Platform* platform, QWidget* parent) {
        return RecordKeystrokesDialog::ask(config, platform, parent);
    };
    dialogs.pickFromStartMenu = [](Configuration& config, Platform& platform, QWidget* parent) {
        QtFolderMenuPopup popup(parent);
        return pickFromStartMenu(platform, popup, config.global);
    };
    return dialogs;
}

} // namespace tarn
