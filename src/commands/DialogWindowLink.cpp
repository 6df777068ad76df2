/*
 * Ties a platform window to the visibility of a Qt dialog. An event filter turns the dialog's Show
 * and Hide events into open() and close(); between the two, window_ holds the registration and
 * watch_ a share in the message watch. Messages come in through the callback given to
 * registerWindow and end in receive(), which handles activation itself and leaves the rest to the
 * handler.
 */
#include "commands/DialogWindowLink.h"

#include <QEvent>

#include "ui/AnsiText.h"
#include "ui/IncomingMessageWatch.h"

namespace tarn {

DialogWindowLink::DialogWindowLink(Platform& platform, QWidget* dialog, Handler handler)
    : QObject(dialog), platform_(platform), dialog_(dialog), handler_(std::move(handler)) {
    dialog->installEventFilter(this);
    // A dialog already on screen sends no new Show event, so it is registered here.
    if (dialog->isVisible()) {
        open();
    }
}

DialogWindowLink::~DialogWindowLink() {
    close();
}

bool DialogWindowLink::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dialog_) {
        if (event->type() == QEvent::Show) {
            open();
        } else if (event->type() == QEvent::Hide) {
            close();
        }
    }
    return QObject::eventFilter(watched, event);
}

void DialogWindowLink::open() {
    if (window_ != kNoWindow || !dialog_) {
        return;
    }
    const QRect frame = dialog_->frameGeometry();
    // QRect::right() is left + width - 1, so the edges are computed instead: left 100 and width
    // 300 give 400, not 399.
    const Rect rect{frame.left(), frame.top(), frame.left() + frame.width(),
                    frame.top() + frame.height()};
    window_ = platform_.registerWindow(
        kWindowClass, toAnsi(dialog_->windowTitle()), rect,
        [this](std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
            return receive(message, wParam, lParam);
        });
    if (window_ != kNoWindow) {
        watch_ = IncomingMessageWatch::acquire(platform_);
    }
}

void DialogWindowLink::close() {
    watch_.reset();
    if (window_ != kNoWindow) {
        // window_ is cleared before the call, so a nested close() finds nothing left to
        // unregister.
        const WindowHandle window = window_;
        window_ = kNoWindow;
        platform_.unregisterWindow(window);
    }
}

std::int64_t DialogWindowLink::receive(std::uint32_t message, std::int64_t wParam,
                                       std::int64_t lParam) {
    if (!dialog_) {
        return 0;
    }
    if (message == msg::kActivate) {
        dialog_->raise();
        dialog_->activateWindow();
        return 1;
    }
    return handler_ && handler_(message, wParam, lParam) ? 1 : 0;
}

} // namespace tarn
