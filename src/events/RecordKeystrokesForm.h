#pragma once

#include <cstdint>
#include <string>

#include "events/KeyRecorder.h"

namespace tarn {

class GlobalSettings;
class Platform;

// "Record Keystrokes": keys typed into the dialog's capture field become key text. While the
// dialog exists the utility's hot keys are off, so that they neither fire nor swallow the keys
// being recorded; they come back however the dialog ends, an exception included.
class RecordKeystrokesForm {
public:
    static constexpr const char* kTitle = "Record Keystrokes";
    static constexpr const char* kRecordCaption = "Record Keys";
    static constexpr const char* kStopCaption = "Stop record";
    static constexpr const char* kHint =
        "To record keystrokes, press Record keys and type keys.  End by pressing button "
        "again..";
    static constexpr const char* kClearCaption = "Clear";
    static constexpr const char* kCutNote =
        "The recording was cut at 262 characters, after the last whole key; the keys after "
        "it were left out.";

    // Opening: the layout's keys, hot keys off. `platform` may be null (nothing to tell).
    RecordKeystrokesForm(const GlobalSettings& global, KeyLayoutTable layout, Platform* platform);
    // Hot keys on again.
    ~RecordKeystrokesForm();
    RecordKeystrokesForm(const RecordKeystrokesForm&) = delete;
    RecordKeystrokesForm& operator=(const RecordKeystrokesForm&) = delete;

    bool recording() const { return recording_; }
    const char* buttonCaption() const { return recording_ ? kStopCaption : kRecordCaption; }
    const std::string& resultText() const { return recorder_.text(); }
    // Whether keys were left out because the text was full (until Clear).
    bool cut() const { return recorder_.cut(); }

    // The record button: starts, or stops while recording. A new recording adds to the text.
    void toggleRecording();
    // Stops and folds the text; nothing when not recording.
    void stop();
    // A key event of the capture field; ignored unless recording. Ctrl+Break stops.
    void keyEvent(std::uint32_t message, std::uint32_t virtualKey);
    void clear() { recorder_.clear(); }

    // OK: stops, and gives the text folded once more. Cancel: stops.
    std::string ok();
    void cancel() { stop(); }

private:
    KeyTextMarks marks_;
    KeyRecorder recorder_;
    Platform* platform_;
    bool recording_ = false;
};

} // namespace tarn
