#include "session/ConfigSession.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "config/ConfigFile.h"
#include "platform/Platform.h"
#include "shared/AtomicFile.h"
#include "shared/UserInterface.h"

namespace tarn {

void notifyMainProgram(Platform& platform, const std::string& mainWindowTitle,
                       std::uint32_t timerMask) {
    const WindowHandle main = platform.findWindow(kMainWindowClass, mainWindowTitle);
    if (main != kNoWindow) {
        platform.sendMessage(main, msg::kReload,
                             static_cast<std::int64_t>(static_cast<std::int32_t>(timerMask)), 0);
    }
}

void ConfigSession::notifyMainProgram() {
    tarn::notifyMainProgram(platform_, values_.mainWindowTitle, config_.timerChangeMask());
}

bool ConfigSession::makeBackup() {
    const StartupValues& v = values_;
    if (!copyFileAtomically(v.configPath, v.backupPath)) {
        ui_.showPathMessage("Cannot write backup file:\r", v.backupPath);
        return false;
    }
    return true;
}

void ConfigSession::deleteBackup() {
    std::error_code ec;
    std::filesystem::remove(values_.backupPath, ec);
    backupMade_ = false;
}

void ConfigSession::captureBarPositions() {
    Platform& platform = platform_;
    const ScreenMetrics m = platform.screenMetrics();
    if (m.screenWidth <= 0 || m.screenHeight <= 0 || m.iconWidth <= 0) {
        return;
    }
    for (CommandList& list : config_.lists) {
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
    history_.absorbBarPositions(config_);
}

bool ConfigSession::saveAndNotify() {
    const bool written = writeConfiguration(values_.configPath, config_, ui_);
    notifyMainProgram();
    return written;
}

void ConfigSession::applyChanges() {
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
    const StartupValues& v = values_;
    if (!copyFileAtomically(v.backupPath, v.configPath)) {
        // The backup stays where it is, so nothing of the earlier configuration is lost.
        ui_.showPathMessage("Cannot write configuration file:\r", v.configPath);
        return;
    }
    notifyMainProgram();
    deleteBackup();
}

} // namespace tarn
