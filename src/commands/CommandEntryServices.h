#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/FolderMenuChoice.h"
#include "commands/PopupMenu.h"
#include "config/CommandRecord.h"
#include "config/Configuration.h"
#include "platform/Platform.h"
#include "shared/UserInterface.h"

namespace tarn {

// What a command-entry area uses beyond its own controls. The functions are where the window
// system acts (a menu at the mouse, a window picked on the screen, a further modal dialog); an
// empty function behaves as if the user cancelled.
struct CommandEntryServices {
    UserInterface& ui;
    // The live configuration: the separator and special characters, list and desktop names.
    const Configuration& config;
    // The command clipboard shared by every area while the editor runs.
    CommandRecord& clipboard;
    // Shows the menu at the mouse position; the id of the chosen command, or nothing.
    std::function<std::optional<int>(const PopupMenu&)> showPopupMenu{};
    // The active-window picker: the screen rectangle of the window chosen, or nothing.
    std::function<std::optional<Rect>()> pickActiveWindow{};
    // The "Enter command" dialog: the command it composed when confirmed, or nothing.
    std::function<std::optional<std::string>()> enterCommand{};
    // The Start-menu button's folder menus: the entry chosen, or nothing. Without it the
    // button offers the plain file chooser.
    std::function<std::optional<FolderMenuChoice>()> pickFromStartMenu{};
    // The "Item change" dialog on a parameter text: the text it composed when confirmed, which
    // holds at most `room` characters (a longer one the dialog refuses).
    std::function<std::optional<std::string>(const std::string& text, std::size_t room)>
        changeItem{};
    // The "*Menu Folder format" dialog on a keyword line: the new line when confirmed.
    std::function<std::optional<std::string>(const std::string&)> editFolderFormat{};
    // The keystroke recorder: the recorded key text when confirmed. Unset, the key menu
    // offers it disabled.
    std::function<std::optional<std::string>()> recordKeystrokes{};
    // The names of the captured tray icons; unset, there are none.
    std::function<std::vector<std::string>()> trayIconNames{};

    // What the tray icon capture works with. Without a platform or an info file the entry
    // button of *TrayIcon stays disabled.
    struct TrayIconCapture {
        // The utility's library, and the windows of other programs.
        Platform* platform = nullptr;
        // The info file beside the configuration that keeps the captured entries.
        std::string infoFile{};
        // The window of the dialog that holds the area, which the library notifies;
        // kNoWindow while it has none.
        std::function<WindowHandle()> dialogWindow{};
        // A one-shot timer of the dialog: started (replacing one that runs) and stopped.
        std::function<void(int milliseconds, std::function<void()> fired)> startTimer{};
        std::function<void()> stopTimer{};
        // Waits while the dialog goes on answering its messages.
        std::function<void(int milliseconds)> pause{};
        // The "Enter information" dialog under a title, its field holding `text` selected: the
        // text when confirmed.
        std::function<std::optional<std::string>(const std::string& title, const std::string& text)>
            enterInformation;
    };
    TrayIconCapture trayCapture{};

    // What typed text names on this machine, so that "gedit notes.txt" reads as a program and
    // its parameter: whether a path exists (a file or folder), and whether a word is a program
    // (an existing file, or a bare name found on the PATH). Unset, nothing is known to exist.
    std::function<bool(const std::string& path)> pathExists{};
    std::function<bool(const std::string& word)> isProgram{};
    // The file system the choosers' paths come from: they are converted to the configuration's
    // code page (or refused) before they go into a control. Unset, they are taken as they are.
    Platform* platform = nullptr;
};

} // namespace tarn
