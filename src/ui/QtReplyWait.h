#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>

class QDialog;
class QPushButton;

namespace tarn {

class Platform;

// What the editor does while a message it sent waits for its answer (the utility's reload
// above all, which the utility needs handled before the editor goes on): the windows keep
// painting, and after half a second a busy cursor and a notice say what is waited for, with a
// button to stop waiting. Stopping gives up only that message: a save is already done. Bringing
// another editor to the front gets no notice: it gives up by itself within two seconds.
//
// Until the notice shows, only the window system's events are handled (paint, expose), no user
// input; while it shows, it is application-modal, so only its button takes input. Socket
// notifiers stay off throughout: the platform serves our own windows itself while it waits.
class QtReplyWait : public QObject {
    Q_OBJECT
public:
    static constexpr int kPaintAfterMs = 30;
    static constexpr int kNoticeAfterMs = 500;
    static constexpr const char* kNoticeText = "Waiting for Tarnwick to answer...";
    static constexpr const char* kDetailText =
        "Tarnwick has not answered yet. Stopping gives up only this message to Tarnwick; the "
        "configuration is read and saved as usual.";
    static constexpr const char* kStopText = "&Stop waiting";

    // Installs itself as the platform's reply wait until it is destroyed.
    explicit QtReplyWait(Platform& platform);
    ~QtReplyWait() override;

    // True while a send waits: whatever would act on the configuration (a button pressed
    // from outside, a key typed in by a message) waits for it to end.
    static bool waiting();
    // Runs the action from the event loop once no send waits (at once when none does).
    static void runWhenNotWaiting(QObject* context, std::function<void()> action);

    // The platform's callback (see Platform::setReplyWait).
    bool wait(std::uint32_t message, int waitedMs);

    // The notice while it is shown, else nullptr.
    QDialog* notice() const { return notice_; }

signals:
    void noticeShown();

private:
    void showNotice();
    void finish();

    Platform& platform_;
    QPointer<QDialog> notice_;
    bool stopped_ = false;
    bool cursorSet_ = false;
};

} // namespace tarn
