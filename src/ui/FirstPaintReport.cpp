/*
 * Times a dialog from within, steered by an environment variable. An event filter waits for the
 * dialog's first paint, prints the clock and queues finish(), which runs the press that the
 * variable's value names and, except after a press of OK, rejects the dialog. Output is flushed
 * after each line, so a reader on a pipe gets it at once.
 */
#include "ui/FirstPaintReport.h"

#include <QDialog>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace tarn {

namespace {

constexpr const char* kVariable = "TARNCONF_FIRST_PAINT_REPORT";

long long monotonicNanoseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<long long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// Runs the press and prints how long it took.
void timed(const char* name, const std::function<void()>& press) {
    const long long start = monotonicNanoseconds();
    press();
    std::printf("%s took %lld\n", name, monotonicNanoseconds() - start);
    std::fflush(stdout);
}

// A figure of /proc/self/status ("VmRSS", "VmHWM") in KB; 0 where there is none.
long long statusKb([[maybe_unused]] const char* field) {
#if defined(__linux__)
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            // For "VmRSS:   51200 kB" this gives 51200: atoll skips the blanks and stops at the
            // unit. The colon in the prefix keeps a field from matching a longer name.
            return std::atoll(line.c_str() + prefix.size());
        }
    }
#endif
    return 0;
}

} // namespace

void FirstPaintReport::installIfAsked(QDialog* dialog, Presses presses) {
    if (std::getenv(kVariable) != nullptr) {
        // The dialog is the filter's parent and deletes it.
        dialog->installEventFilter(new FirstPaintReport(dialog, std::move(presses)));
    }
}

FirstPaintReport::FirstPaintReport(QDialog* dialog, Presses presses)
    : QObject(dialog), dialog_(dialog), presses_(std::move(presses)) {}

bool FirstPaintReport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dialog_ && event->type() == QEvent::Paint && !reported_) {
        reported_ = true;
        paintKb_ = statusKb("VmRSS");
        std::printf("first paint %lld\n", monotonicNanoseconds());
        std::fflush(stdout);
        // The filter runs before the dialog handles the paint event, so the press waits for the
        // event loop; pressing here would run it, and perhaps close the dialog, in the middle of
        // painting.
        QTimer::singleShot(0, dialog_, [this] { finish(); });
    }
    // False lets the event go on to the dialog, which still has to draw itself.
    return false;
}

void FirstPaintReport::finish() {
    const char* what = std::getenv(kVariable);
    if (what != nullptr && std::strcmp(what, "ok") == 0 && presses_.ok) {
        timed("ok", presses_.ok);
        return; // OK closes the dialog, unless the save failed: then it stays for the user
    }
    if (what != nullptr && std::strcmp(what, "import") == 0 && presses_.importText) {
        timed("import", presses_.importText);
        std::printf("memory at first paint %lld KB, peak %lld KB\n", paintKb_, statusKb("VmHWM"));
        std::fflush(stdout);
    } else if (what != nullptr && std::strcmp(what, "apply") == 0 && presses_.apply) {
        timed("apply", presses_.apply);
    } else if (what != nullptr && std::strcmp(what, "reapply") == 0 && presses_.apply) {
        presses_.apply(); // the first Apply also copies the file to its backup
        timed("apply", presses_.apply);
    }
    // Also reached with any other value of the variable, or when the named press was not supplied,
    // so the dialog does not stay open waiting for a user.
    dialog_->reject();
}

} // namespace tarn
