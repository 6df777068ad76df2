#pragma once

#include <cstdint>
#include <string>

#include "commands/CommandEntryDialogs.h"
#include "config/CommandRecord.h"
#include "config/Configuration.h"
#include "session/StartupValues.h"
#include "session/UndoHistory.h"

namespace tarn {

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

    // The Apply of the tabs and dialogs: back up (first time only), take the bar positions,
    // save and notify. The sheet stays open whatever happens.
    void applyChanges();
    // Writes the configuration and sends the reload message with the changed timers, even when
    // the write failed (the utility then reloads the file as it is). False when it failed.
    bool saveAndNotify();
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
    bool makeBackup();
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
    UndoHistory history_;
};

} // namespace tarn
