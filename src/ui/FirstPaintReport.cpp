/*
 * Filters a dialog's events, prints a time stamp at the first paint and then rejects the dialog.
 * The filter belongs to the dialog and lets each event pass on.
 */
#include "ui/FirstPaintReport.h"

#include <QDialog>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace tarn {

void FirstPaintReport::installIfAsked(QDialog* dialog) {
    if (std::getenv("TARNCONF_FIRST_PAINT_REPORT") != nullptr) {
        dialog->installEventFilter(new FirstPaintReport(dialog));
    }
}

FirstPaintReport::FirstPaintReport(QDialog* dialog) : QObject(dialog), dialog_(dialog) {}

bool FirstPaintReport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dialog_ && event->type() == QEvent::Paint && !reported_) {
        reported_ = true;
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("first paint %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        // Output to a pipe is buffered; flushing hands the line to the reader at once.
        std::fflush(stdout);
        // The zero timer delays the closing until the paint event has been handled.
        QTimer::singleShot(0, dialog_, [this] { dialog_->reject(); });
    }
    return false;
}

} // namespace tarn
