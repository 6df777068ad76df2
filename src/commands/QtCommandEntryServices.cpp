#include "commands/QtCommandEntryServices.h"

#include "foldermenus/FolderMenus.h"
#include "foldermenus/QtFolderMenuPopup.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "commands/EnterCommandDialog.h"
#include "commands/FolderFormatDialog.h"
#include "commands/QtPopupMenu.h"
#include "events/RecordKeysDialog.h"
#include "commands/WindowPicker.h"
#include "lists/ItemChangeDialog.h"

namespace tarn {

namespace {

// The services are made before the dialog that embeds the area exists, so the window that
// menus and dialogs belong to is looked up when they open: the modal dialog the user works
// in, or else the window given.
QWidget* hostWindow(const QPointer<QWidget>& fallback) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return fallback.data();
}

} // namespace

CommandEntryServices QtCommandEntryServices::make(UserInterface& ui, Configuration& config,
                                                  CommandRecord& clipboard, Platform* platform,
                                                  QWidget* parent) {
    const QPointer<QWidget> owner(parent);
    return CommandEntryServices{
        ui,
        config,
        clipboard,
        [owner](const PopupMenu& menu) { return QtPopupMenu::exec(menu, hostWindow(owner)); },
        [platform, owner]() -> std::optional<Rect> {
            if (platform == nullptr) {
                return std::nullopt;
            }
            QWidget* host = hostWindow(owner);
            // The dialog the picker was opened from is left out of its own menu.
            const WindowHandle dialog =
                host != nullptr ? platform->desktopWindowOfNativeId(host->window()->winId())
                                : kNoWindow;
            return WindowPicker::pickActiveWindow(*platform, dialog, [host](const PopupMenu& menu) {
                return QtPopupMenu::exec(menu, host);
            });
        },
        [&ui, &config, &clipboard, platform, owner]() -> std::optional<std::string> {
            // The dialog's own area gets the same services; its more-commands button is not
            // placed, so this goes no deeper.
            const CommandEntryServices services = make(ui, config, clipboard, platform, owner);
            return EnterCommandDialog::ask(services, platform, hostWindow(owner));
        },
        [&config, platform, owner]() -> std::optional<FolderMenuChoice> {
            if (platform == nullptr) {
                return std::nullopt;
            }
            QtFolderMenuPopup popup(hostWindow(owner));
            return pickFromStartMenu(*platform, popup, config.global);
        },
        [&ui, &config, owner](const std::string& text,
                              std::size_t room) -> std::optional<std::string> {
            return ItemChangeDialog::ask(text, room, config, ui, hostWindow(owner));
        },
        [&ui, owner](const std::string& line) -> std::optional<std::string> {
            return FolderFormatDialog::ask(line, ui, hostWindow(owner));
        },
        [&config, platform, owner]() -> std::optional<std::string> {
            return RecordKeysDialog::ask(config, platform, hostWindow(owner));
        },
        {}, // the tray icon names come with the capture
    };
}

} // namespace tarn
