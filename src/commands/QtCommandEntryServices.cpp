#include "commands/QtCommandEntryServices.h"

#include <QApplication>
#include <QTimer>

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <thread>

#include "commands/DialogWindowLink.h"
#include "commands/EnterCommandDialog.h"
#include "commands/EnterInfoDialog.h"
#include "commands/FolderFormatDialog.h"
#include "commands/QtPopupMenu.h"
#include "commands/TrayIconInfo.h"
#include "commands/WindowPicker.h"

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
                                                  QWidget* parent, const std::string& trayInfoFile,
                                                  const CommandEntryDialogs& dialogs) {
    const QPointer<QWidget> owner(parent);
    CommandEntryServices services{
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
        [&ui, &config, &clipboard, platform, owner, trayInfoFile,
         dialogs]() -> std::optional<std::string> {
            // The dialog's own area gets the same services; its more-commands button is not
            // placed, so this goes no deeper.
            const CommandEntryServices services =
                make(ui, config, clipboard, platform, owner, trayInfoFile, dialogs);
            return EnterCommandDialog::ask(services, platform, hostWindow(owner));
        },
        [&config, platform, owner,
         pick = dialogs.pickFromStartMenu]() -> std::optional<FolderMenuChoice> {
            if (platform == nullptr || !pick) {
                return std::nullopt;
            }
            return pick(config, *platform, hostWindow(owner));
        },
        [&ui, &config, owner, itemChange = dialogs.itemChange](
            const std::string& text, std::size_t room) -> std::optional<std::string> {
            if (!itemChange) {
                return std::nullopt;
            }
            return itemChange(text, room, config, ui, hostWindow(owner));
        },
        [&ui, owner](const std::string& line) -> std::optional<std::string> {
            return FolderFormatDialog::ask(line, ui, hostWindow(owner));
        },
        [&config, platform, owner,
         record = dialogs.recordKeystrokes]() -> std::optional<std::string> {
            if (!record) {
                return std::nullopt;
            }
            return record(config, platform, hostWindow(owner));
        },
        {}, // the tray icon names and the capture, below when there is an info file
        {},
    };
    services.platform = platform;
    if (platform != nullptr) {
        services.pathExists = [platform](const std::string& path) {
            return platform->fileKind(path) != FileKind::Missing;
        };
        services.isProgram = [platform](const std::string& word) {
            const std::optional<std::string> path =
                word.find(platform->pathSeparator()) == std::string::npos
                    ? platform->resolveBareName(word)
                    : std::optional<std::string>(word);
            return path && platform->fileKind(*path) == FileKind::File;
        };
    }
    if (platform == nullptr || trayInfoFile.empty()) {
        return services;
    }
    services.trayIconNames = [trayInfoFile] { return TrayIconInfoFile::names(trayInfoFile); };
    CommandEntryServices::TrayIconCapture& capture = services.trayCapture;
    capture.platform = platform;
    capture.infoFile = trayInfoFile;
    // The dialog that holds the area is the modal one open when the capture starts; the
    // library reaches it through its window in the link.
    capture.dialogWindow = [owner]() -> WindowHandle {
        QWidget* host = hostWindow(owner);
        const auto* link =
            host != nullptr
                ? host->findChild<DialogWindowLink*>(QString(), Qt::FindDirectChildrenOnly)
                : nullptr;
        return link != nullptr ? link->window() : kNoWindow;
    };
    // One timer for the area; a stopped one forgets what it was to call.
    const auto timer = std::make_shared<QTimer>();
    timer->setSingleShot(true);
    capture.startTimer = [timer](int milliseconds, std::function<void()> fired) {
        timer->stop();
        QObject::disconnect(timer.get(), &QTimer::timeout, nullptr, nullptr);
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(),
                         [fired = std::move(fired)] { fired(); });
        timer->start(milliseconds);
    };
    capture.stopTimer = [timer] {
        timer->stop();
        QObject::disconnect(timer.get(), &QTimer::timeout, nullptr, nullptr);
    };
    // The editor waits as a whole, as for a sent message: a key that a peer sends for the
    // question that follows must not reach the dialog beneath it meanwhile.
    capture.pause = [](int milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    };
    // The name dialog takes part in the link while it is open, as the capture's dialog does, so
    // that a peer finds it by its title.
    capture.enterInformation = [owner,
                                platform](const std::string& title,
                                          const std::string& shown) -> std::optional<std::string> {
        std::string text = shown;
        const bool confirmed = askText(
            [&owner, platform](EnterInfoForm& model) {
                EnterInfoDialog dialog(model, hostWindow(owner));
                new DialogWindowLink(*platform, &dialog, {});
                return dialog.exec() == QDialog::Accepted;
            },
            text, title);
        return confirmed ? std::optional<std::string>(text) : std::nullopt;
    };
    return services;
}

} // namespace tarn
