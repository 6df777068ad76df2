#pragma once

#include <cstdint>

#include "app/UndoHistory.h"

namespace tarn {

class ConfigApp;

// Saving while the sheet is open: Apply with its backup, OK and Cancel. The backup is the
// configuration as it was before the first Apply of this run, so that Cancel can put it back.
class ConfigSession {
public:
    explicit ConfigSession(ConfigApp& app) : app_(app) {}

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

    ConfigApp& app_;
    bool applied_ = false;
    // Only a backup made in this run is ever restored: one left by an earlier run that ended
    // abnormally holds an older configuration.
    bool backupMade_ = false;
    UndoHistory history_;
};

} // namespace tarn
