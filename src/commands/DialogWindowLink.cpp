#include "commands/DialogWindowLink.h"

#include <QEvent>

#include "ui/AnsiText.h"

namespace tarn {

DialogWindowLink::DialogWindowLink(Platform& platform, QWidget* dialog, Handler handler)
    : QObject(dialog), platform_(platform), dialog_(dialog), handler_(std::move(handler)) {
    timer_.setInterval(kPollIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &DialogWindowLink::poll);
    dialog->installEventFilter(this);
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
    const Rect rect{frame.left(), frame.top(), frame.left() + frame.width(),
                    frame.top() + frame.height()};
    window_ = platform_.registerWindow(
        kWindowClass, toAnsi(dialog_->windowTitle()), rect,
        [this](std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
            return receive(message, wParam, lParam);
        });
    if (window_ != kNoWindow) {
        timer_.start();
    }
}

void DialogWindowLink::close() {
    timer_.stop();
    if (window_ != kNoWindow) {
        const WindowHandle window = window_;
        window_ = kNoWindow;
        platform_.unregisterWindow(window);
    }
}

void DialogWindowLink::poll() {
    // Never into the platform twice: a handler that ran an event loop would get here again.
    if (polling_) {
        return;
    }
    polling_ = true;
    platform_.processIncoming(0);
    polling_ = false;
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
