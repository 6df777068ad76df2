/*
 * Holds the recording state around a KeyRecorder and keeps the hot keys off from construction to
 * destruction. toggleRecording() opens the gate that keyEvent() checks, and the ways to end a
 * recording all go through stop(), which folds the text.
 */
#include "events/RecordKeystrokesForm.h"

#include "config/GlobalSettings.h"
#include "platform/Platform.h"

namespace tarn {

RecordKeystrokesForm::RecordKeystrokesForm(const GlobalSettings& global, KeyLayoutTable layout,
                                           Platform* platform)
    : marks_(KeyTextMarks::fromSettings(global)), recorder_(marks_, std::move(layout)),
      platform_(platform) {
    if (platform_ != nullptr) {
        platform_->disableHotKeys(true);
    }
}

RecordKeystrokesForm::~RecordKeystrokesForm() {
    if (platform_ != nullptr) {
        try {
            platform_->disableHotKeys(false);
        } catch (...) {
            // A destructor must not throw; the link reports nothing back anyway.
        }
    }
}

void RecordKeystrokesForm::toggleRecording() {
    if (recording_) {
        stop();
        return;
    }
    recorder_.start();
    recording_ = true;
}

void RecordKeystrokesForm::stop() {
    // Makes a second stop harmless, such as OK after Ctrl+Break has already ended the recording.
    if (!recording_) {
        return;
    }
    recording_ = false;
    recorder_.fold();
}

void RecordKeystrokesForm::keyEvent(std::uint32_t message, std::uint32_t virtualKey) {
    if (recording_ && recorder_.record(message, virtualKey) == KeyRecorder::Outcome::Stop) {
        stop();
    }
}

std::string RecordKeystrokesForm::ok() {
    stop();
    std::string text = recorder_.text().substr(0, KeyRecorder::kMaxTextLength);
    return foldKeyText(text, marks_.start, marks_.end);
}

} // namespace tarn
