#include "session/ConfigSession.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "config/ConfigFile.h"
#include "platform/Platform.h"
#include "shared/AtomicFile.h"
#include "shared/FileLock.h"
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

namespace {

// How long a save waits for a `tcftool import` or `rewrite` of the same file to finish.
constexpr std::chrono::milliseconds kLockWait{5000};

} // namespace

void ConfigSession::noteBackup(const OldFileKept& keep) {
    backupMade_ = keep.kept;
    if (keep.kept) {
        backupFailure_.clear();
    } else if (keep.error != 0) {
        const StartupValues& v = values_;
        backupFailure_ = fileFailureReason(v.backupPath, keep.error, PathKind::MadeUp);
        ui_.showPathMessage("Cannot write backup file:\r", v.backupPath + "\r" + backupFailure_);
    }
}

std::optional<FileStamp> ConfigSession::changedOnDisk() {
    if (!diskStamp_) {
        return std::nullopt;
    }
    const std::string& path = values_.configPath;
    const std::optional<FileStamp> meta = FileStamp::metadataOf(path);
    // A file that cannot be looked at now is left to the save, which says why it fails.
    if (!meta || meta->sameMetadata(*diskStamp_)) {
        return std::nullopt;
    }
    if (!meta->exists) {
        return meta;
    }
    const std::optional<FileStamp> now = FileStamp::of(path);
    if (!now) {
        return std::nullopt;
    }
    if (now->sameContents(*diskStamp_)) {
        diskStamp_ = now; // touched, or written back unchanged: the next look is a stat again
        return std::nullopt;
    }
    return now;
}

bool ConfigSession::reloadFromDisk() {
    const std::string& path = values_.configPath;
    Configuration fresh;
    const ReadResult read = loadConfigurationFile(path, fresh, !values_.isWin9x, true);
    if (read.status == ReadResult::Status::Damaged) {
        ui_.showMessage("Invalid configuration file ", read.damageTag);
        return false;
    }
    if (read.status != ReadResult::Status::Ok) {
        ui_.showPathMessage("Cannot read configuration file:\r", path + "\r" + read.reason);
        return false;
    }
    fresh.global.set(GlobalSettings::isWin9x, values_.isWin9x ? 1 : 0);
    config_ = std::move(fresh);
    diskStamp_ = read.stamp;
    acknowledged_.reset();
    noticed_.reset();
    history_.reset(config_);
    if (reloaded_) {
        reloaded_();
    }
    return true;
}

ConfigSession::DiskNotice ConfigSession::noticeDiskChange(bool edited) {
    const std::optional<FileStamp> now = changedOnDisk();
    if (!now || (noticed_ && noticed_->sameContents(*now)) ||
        (acknowledged_ && acknowledged_->sameContents(*now))) {
        return DiskNotice::None;
    }
    noticed_ = now;
    if (edited) {
        return DiskNotice::ShowChange;
    }
    if (!ui_.askYesNoPath(std::string(kChangedOutsideText) + "\rReload it?\r",
                          values_.configPath)) {
        return DiskNotice::NotReloaded;
    }
    return reloadFromDisk() ? DiskNotice::Reloaded : DiskNotice::NotReloaded;
}

void ConfigSession::keepMine() {
    if (noticed_) {
        acknowledged_ = noticed_;
    }
}

ConfigSession::SaveGate ConfigSession::prepareSave(FileLock& lock, ReloadOffered reload) {
    const std::string& path = values_.configPath;
    for (;;) {
        lock = FileLock::acquire(path, kLockWait);
        if (lock.timedOut()) {
            ui_.showPathMessage("Cannot write configuration file:\r",
                                path + "\rAnother program is changing it and holds its lock.");
            return SaveGate::Cancelled;
        }
        const std::optional<FileStamp> now = changedOnDisk();
        if (!now || (acknowledged_ && acknowledged_->sameContents(*now))) {
            return SaveGate::Go;
        }
        // Nobody waits for the file while the user thinks.
        lock.release();
        const bool offered = reload == ReloadOffered::Yes;
        const std::vector<std::string> choices =
            offered ? std::vector<std::string>{kReloadChoice, kOverwriteChoice, kCancelSaveChoice}
                    : std::vector<std::string>{kOverwriteChoice, kCancelSaveChoice};
        const int chosen = ui_.askChoice(std::string(kChangedOutsideText) + "\r", path, choices);
        // As an index into the full list of choices.
        const int answer = chosen < 0 || offered ? chosen : chosen + 1;
        if (answer == 0) {
            reloadFromDisk();
            return SaveGate::Reloaded;
        }
        if (answer != 1) {
            return SaveGate::Cancelled;
        }
        // Overwrite what was seen; a file changed yet again meanwhile is asked about again.
        acknowledged_ = now;
    }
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
    // Only the bars of the utility that uses this file: another utility may show a bar of the
    // same name. One look at the windows serves every list.
    const WindowHandle main = platform.findWindow(kMainWindowClass, values_.mainWindowTitle);
    if (main == kNoWindow) {
        return;
    }
    std::unordered_map<std::string_view, Rect> bars;
    const std::vector<DesktopWindow> windows =
        platform.windowsOfSameProcess(main, kToolbarWindowClass);
    for (const DesktopWindow& w : windows) {
        bars.try_emplace(w.caption, w.rect); // the first of a name, as a search by name finds
    }
    for (CommandList& list : config_.lists) {
        const auto found = bars.find(std::string_view(list.listName()));
        if (found == bars.end()) {
            continue;
        }
        const Rect* r = &found->second;
        const float icon = static_cast<float>(m.iconWidth);
        list.fixed.set(CommandList::barLeft, static_cast<float>(r->left) / m.screenWidth);
        list.fixed.set(CommandList::barWidth, static_cast<float>(r->right - r->left) / icon);
        list.fixed.set(CommandList::barTop, static_cast<float>(r->top) / m.screenHeight);
        list.fixed.set(CommandList::barHeight, static_cast<float>(r->bottom - r->top) / icon);
    }
    // Where the user moved the bars is no edit to undo.
    history_.absorbBarPositions(config_);
}

bool ConfigSession::saveAndNotify(OldFileKept* keep) {
    FileStamp written;
    const bool ok = saveConfigurationFile(values_.configPath, config_, &written, keep);
    const int error = errno;
    // The backup's trouble first: it was the first step of the save.
    if (keep != nullptr) {
        noteBackup(*keep);
    }
    if (ok) {
        diskStamp_ = written;
        acknowledged_.reset();
        noticed_.reset();
    } else {
        tellCannotWrite(ui_, values_.configPath, error);
    }
    notifyMainProgram();
    return ok;
}

void ConfigSession::applyChanges(ReloadOffered reload) {
    FileLock lock;
    if (prepareSave(lock, reload) != SaveGate::Go) {
        return;
    }
    captureBarPositions();
    if (applied_) {
        saveAndNotify();
        return;
    }
    // The first Apply keeps the file it replaces, for Cancel to put back; the save itself makes
    // that backup, by renaming the old file where it can, so the bytes are not written twice.
    OldFileKept keep{values_.backupPath};
    const bool saved = saveAndNotify(&keep);
    // A save that failed before it kept anything changed nothing: the next Apply is the first.
    applied_ = saved || keep.kept || keep.error != 0;
}

bool ConfigSession::closeWithOk() {
    FileLock lock;
    if (prepareSave(lock) != SaveGate::Go) {
        return false; // the sheet stays open: cancelled, or reloaded for the user to see
    }
    captureBarPositions();
    if (!saveAndNotify()) {
        return false;
    }
    lock.release();
    if (backupMade_) {
        deleteBackup();
    }
    return true;
}

void ConfigSession::closeWithCancel() {
    if (!applied_) {
        return;
    }
    const StartupValues& v = values_;
    if (!backupMade_) {
        // Ending silently would let the user think the applied state was taken back.
        if (!backupFailure_.empty()) {
            ui_.showPathMessage("The changes applied cannot be undone: the backup copy could "
                                "not be made at the first Apply.\r",
                                v.backupPath + "\r" + backupFailure_);
        }
        return;
    }
    if (changedOnDisk() &&
        !ui_.askYesNoPath(std::string("The configuration file was changed by another program "
                                      "since the last Apply.\rPut back the file from before the "
                                      "first Apply all the same? (No keeps the backup copy.)\r"),
                          v.configPath)) {
        return;
    }
    FileLock lock = FileLock::acquire(v.configPath, kLockWait);
    if (!copyFileAtomically(v.backupPath, v.configPath, PathKind::MadeUp, PathKind::Given)) {
        // The backup stays where it is, so nothing of the earlier configuration is lost.
        tellCannotWrite(ui_, v.configPath, errno);
        return;
    }
    lock.release();
    notifyMainProgram();
    deleteBackup();
}

} // namespace tarn
