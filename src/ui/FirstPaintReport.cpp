#include "ui/FirstPaintReport.h"

#include <QDialog>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

} // namespace

void FirstPaintReport::installIfAsked(QDialog* dialog, Presses presses) {
    if (std::getenv(kVariable) != nullptr) {
        dialog->installEventFilter(new FirstPaintReport(dialog, std::move(presses)));
    }
}

FirstPaintReport::FirstPaintReport(QDialog* dialog, Presses presses)
    : QObject(dialog), dialog_(dialog), presses_(std::move(presses)) {}

bool FirstPaintReport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dialog_ && event->type() == QEvent::Paint && !reported_) {
        reported_ = true;
        std::printf("first paint %lld\n", monotonicNanoseconds());
        std::fflush(stdout);
        QTimer::singleShot(0, dialog_, [this] { finish(); });
    }
    return false;
}

void FirstPaintReport::finish() {
    const char* what = std::getenv(kVariable);
    if (what != nullptr && std::strcmp(what, "ok") == 0 && presses_.ok) {
        timed("ok", presses_.ok);
        return; // OK closes the dialog, unless the save failed: then it stays for the user
    }
    if (what != nullptr && std::strcmp(what, "apply") == 0 && presses_.apply) {
        timed("apply", presses_.apply);
    } else if (what != nullptr && std::strcmp(what, "reapply") == 0 && presses_.apply) {
        presses_.apply(); // the first Apply also copies the file to its backup
        timed("apply", presses_.apply);
    }
    dialog_->reject();
}

} // namespace tarn
