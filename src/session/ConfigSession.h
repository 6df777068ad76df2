#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "commands/CommandEntryDialogs.h"
#include "config/CommandRecord.h"
#include "config/Configuration.h"
#include "session/StartupValues.h"
#include "session/UndoHistory.h"
#include "shared/FileStamp.h"

namespace tarn {

struct OldFileKept;
class FileLock;
class Platform;
class UserInterface;

// Message 1420 to the utility whose main window has the title, waiting for it to be handled;
// nothing when it does not run.
void notifyMainProgram(Platform& platform, const std::string& mainWindowTitle,
                       std::uint32_t timerMask);

// What the tabs and dialogs of one sheet work on: the configuration being edited, the file
// names the command line gave, the undo history, the command clipboard, the platform and the
// user-interface service; and saving while the sheet is open (Apply with its backup, OK and
// Cancel). The backup is the configuration as it was before the first Apply of this run, so
// that Cancel can put it back. The references must outlive the session.
class ConfigSession {
public:
    ConfigSession(Platform& platform, UserInterface& ui, StartupValues& values,
                  Configuration& config)
        : platform_(platform), ui_(ui), values_(values), config_(config) {}

    Platform& platform() { return platform_; }
    UserInterface& ui() { return ui_; }
    StartupValues& values() { return values_; }
    Configuration& config() { return config_; }
    // Copy and paste of whole commands between the dialogs of this run.
    CommandRecord& commandClipboard() { return commandClipboard_; }
    bool isWin9x() const { return values_.isWin9x; }
    bool datePickerAvailable() const { return values_.datePickerAvailable; }

    // The dialogs of other folders that command-entry areas open (see CommandEntryDialogs).
    const CommandEntryDialogs& commandDialogs() const { return commandDialogs_; }
    void setCommandDialogs(CommandEntryDialogs dialogs) { commandDialogs_ = std::move(dialogs); }

    // The question asked before a save, and by the sheet when it sees the file change.
    static constexpr const char* kChangedOutsideText =
        "The configuration file was changed by another program since it was opened.";
    static constexpr const char* kReloadChoice = "Reload it (the edits made here are dropped)";
    static constexpr const char* kOverwriteChoice = "Overwrite it with the edits made here";
    static constexpr const char* kCancelSaveChoice = "Cancel the save and keep editing";

    // What the file was when it was read or last written here. Without it (a session of a
    // test that made none) a save does not look for changes made by others.
    void setDiskStamp(const FileStamp& stamp) { diskStamp_ = stamp; }
    const std::optional<FileStamp>& diskStamp() const { return diskStamp_; }
    // The file as it is now when another program changed its bytes since; nullopt when it
    // holds what was read or written here (a file only touched is not changed).
    std::optional<FileStamp> changedOnDisk();
    // Reads the file again into the configuration, dropping the edits and the undo steps; the
    // sheet is told through the reload listener. False, with a message and every edit kept,
    // when the file cannot be read or is damaged.
    bool reloadFromDisk();
    void setReloadListener(std::function<void()> listener) { reloaded_ = std::move(listener); }

    // The sheet saw the file change. Said once for each state of the file: nothing edited
    // yet, the user is offered to reload at once; something edited, the sheet shows the change
    // (ShowChange) and the user answers there with reloadFromDisk or keepMine.
    enum class DiskNotice { None, Reloaded, NotReloaded, ShowChange };
    DiskNotice noticeDiskChange(bool edited);
    // "Keep mine": the change seen is overwritten by the next save without asking again.
    void keepMine();

    // The Apply of the tabs and dialogs: back up (first time only), take the bar positions,
    // save and notify. The sheet stays open whatever happens. When another program changed
    // the file, the user is asked first (reload, overwrite or cancel the save); a dialog open
    // on the records offers no reload, which would pull them from under it.
    enum class ReloadOffered { Yes, No };
    void applyChanges(ReloadOffered reload = ReloadOffered::Yes);
    // Writes the configuration and sends the reload message with the changed timers, even when
    // the write failed (the utility then reloads the file as it is). False when it failed.
    // With `keep`, the file replaced is kept as the backup of the first Apply.
    bool saveAndNotify(OldFileKept* keep = nullptr);
    // Stores the screen rectangles of the utility's open bar windows into their lists.
    void captureBarPositions();

    // OK or Finish. False when the save failed: the sheet then stays open, so that no edit is
    // lost and the user can try again or cancel.
    bool closeWithOk();
    // Cancel: after an Apply, puts back the file from before it and notifies.
    void closeWithCancel();

    bool applied() const { return applied_; }

    // Undo and redo of the edits made while the sheet is open.
    UndoHistory& history() { return history_; }
    bool backupMade() const { return backupMade_; }

private:
    enum class SaveGate { Go, Reloaded, Cancelled };
    // Takes the file's lock and, when another program changed the file, asks what to do;
    // Go with the lock held when the save may go ahead.
    SaveGate prepareSave(FileLock& lock, ReloadOffered reload = ReloadOffered::Yes);
    // Notes whether the save kept the backup, and tells the user when it could not.
    void noteBackup(const OldFileKept& keep);
    void deleteBackup();
    void notifyMainProgram();

    Platform& platform_;
    UserInterface& ui_;
    StartupValues& values_;
    Configuration& config_;
    CommandRecord commandClipboard_ = CommandRecord::empty();
    CommandEntryDialogs commandDialogs_;
    bool applied_ = false;
    // Only a backup made in this run is ever restored: one left by an earlier run that ended
    // abnormally holds an older configuration.
    bool backupMade_ = false;
    // Why the backup of the first Apply could not be made, for a later Cancel to say.
    std::string backupFailure_;
    UndoHistory history_;
    std::optional<FileStamp> diskStamp_;
    // A change by another program that the user chose to overwrite, and the last one the
    // sheet was told of.
    std::optional<FileStamp> acknowledged_;
    std::optional<FileStamp> noticed_;
    std::function<void()> reloaded_;
};

} // namespace tarn
