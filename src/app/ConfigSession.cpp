#include "app/ConfigSession.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/ConfigApp.h"
#include "config/ConfigFile.h"
#include "platform/Platform.h"
#include "shared/AtomicFile.h"
#include "shared/UserInterface.h"

namespace tarn {

bool ConfigSession::makeBackup() {
    const StartupValues& v = app_.values();
    if (!copyFileAtomically(v.configPath, v.backupPath)) {
        app_.ui().showPathMessage("Cannot write backup file:\r", v.backupPath);
        return false;
    }
    return true;
}

void ConfigSession::deleteBackup() {
    // The error_code overload reports file-system errors without throwing, so a backup that cannot
    // be removed does not stop the close.
    std::error_code ec;
    std::filesystem::remove(app_.values().backupPath, ec);
    backupMade_ = false;
}

void ConfigSession::captureBarPositions() {
    Platform& platform = app_.platform();
    const ScreenMetrics m = platform.screenMetrics();
    if (m.screenWidth <= 0 || m.screenHeight <= 0 || m.iconWidth <= 0) {
        return;
    }
    for (CommandList& list : app_.config().lists) {
        const WindowHandle bar = platform.findWindow(kToolbarWindowClass, list.listName());
        if (bar == kNoWindow) {
            continue;
        }
        const std::optional<Rect> r = platform.windowRect(bar);
        if (!r) {
            continue;
        }
        const float icon = static_cast<float>(m.iconWidth);
        list.fixed.set(CommandList::barLeft, static_cast<float>(r->left) / m.screenWidth);
        list.fixed.set(CommandList::barWidth, static_cast<float>(r->right - r->left) / icon);
        list.fixed.set(CommandList::barTop, static_cast<float>(r->top) / m.screenHeight);
        list.fixed.set(CommandList::barHeight, static_cast<float>(r->bottom - r->top) / icon);
    }
    // Where the user moved the bars is no edit to undo.
    history_.absorbBarPositions(app_.config());
}

bool ConfigSession::saveAndNotify() {
    const bool written = writeConfiguration(app_.values().configPath, app_.config(), app_.ui());
    app_.notifyMainProgram(app_.config().timerChangeMask());
    return written;
}

void ConfigSession::applyChanges() {
    // Later Applies must not back up again: by then the file holds applied edits, and Cancel would
    // restore those instead of the starting state.
    if (!applied_) {
        backupMade_ = makeBackup();
    }
    captureBarPositions();
    saveAndNotify();
    applied_ = true;
}

bool ConfigSession::closeWithOk() {
    captureBarPositions();
    if (!saveAndNotify()) {
        return false;
    }
    if (backupMade_) {
        deleteBackup();
    }
    return true;
}

void ConfigSession::closeWithCancel() {
    if (!applied_ || !backupMade_) {
        return;
    }
    const StartupValues& v = app_.values();
    if (!copyFileAtomically(v.backupPath, v.configPath)) {
        // The backup stays where it is, so nothing of the earlier configuration is lost.
        app_.ui().showPathMessage("Cannot write configuration file:\r", v.configPath);
        return;
    }
    app_.notifyMainProgram(app_.config().timerChangeMask());
    deleteBackup();
}

} // namespace tarn
