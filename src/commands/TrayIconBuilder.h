#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "commands/ActionBuilder.h"
#include "commands/PopupMenu.h"

namespace tarn {

// *TrayIcon: simulated clicks on the tray icon of another program, named by an entry of the
// captured tray icons. Every action takes the entry's name. The entry button deletes entries
// and captures new ones with the utility's library: the library is asked to watch for the
// user's next click on a tray icon and reports it to the dialog with message 1426.
class TrayIconBuilder : public ActionBuilder {
public:
    static constexpr const char* kIconPrompt = "Select tray icon.  Use button to add or delete";
    static constexpr const char* kDeleteItem = "Delete selected tray icon info";
    static constexpr const char* kAddItem = "Add new tray icon info...";
    static constexpr const char* kDeleteQuestion = "Delete selected icon name and info?";
    static constexpr const char* kCaptureTitle = "Tarnwick";
    static constexpr const char* kStartText =
        "To help Tarnwick capture tray icon info, press OK,\rand then left click on tray icon";
    static constexpr const char* kFailedText =
        "Failed to detect tray icon information.\rTry again.";
    static constexpr const char* kSuccessText =
        "Success.  Press OK to test by simulating right click on icon";
    static constexpr const char* kTestQuestion =
        "Press Yes if test successfully showed right click info.\rPress No and try again "
        "otherwise.";
    static constexpr const char* kOverwriteTitle = "Vantrel";
    static constexpr const char* kOverwriteQuestion = "Name already in use.  Overwrite?";
    static constexpr const char* kCannotWriteText = "Cannot write the tray icon information file:";
    static constexpr int kCaptureTimeoutMs = 6000;
    static constexpr int kTestPauseMs = 1500;
    // Callback messages of tray icons lie in the range left to applications; a lower number
    // would have the test post a message of the window system itself (a close, say).
    static constexpr std::uint32_t kFirstCallbackMessage = 0x0400;
    static constexpr std::uint32_t kRightButtonDown = 0x0204;
    static constexpr std::uint32_t kRightButtonUp = 0x0205;
    // How much of a caption and a class name is read.
    static constexpr std::size_t kWindowTextLength = 263;

    TrayIconBuilder();
    ~TrayIconBuilder() override;

    static std::span<const Action> trayIconActions();
    // The entry button's menu when there are entries: delete (id 1) and add (id 2).
    static PopupMenu entryMenu();

    // The entry menu: delete the selected entry or capture a new one; with no entries yet the
    // capture starts at once.
    void browseParameter(CommandEntryArea& area, const std::string& filterPrefix) override;
    // Message 1426: the end of a capture. Taken only while a capture of this area waits for
    // it, and only once.
    void trayIconCaptured(CommandEntryArea& area, std::uint32_t message,
                          std::uint32_t iconNumber) override;

    // A capture waits for the library's message.
    bool captureArmed() const { return armedArea_ != nullptr; }

protected:
    void arrangeControls(CommandEntryArea& area) override;

private:
    static bool captureAvailable(const CommandEntryArea& area);
    void startCapture(CommandEntryArea& area);
    void captureTimedOut(CommandEntryArea& area);
    // The library stops watching and the timer stops; the capture is no longer armed.
    void disarm();
    // The parameter list again from the info file, with `select` selected when it is there,
    // else the first.
    static void fillNames(CommandEntryArea& area, const std::string& select = {});

    CommandEntryArea* armedArea_ = nullptr;
};

} // namespace tarn
