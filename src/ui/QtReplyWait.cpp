#include "ui/QtReplyWait.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/Platform.h"
#include "ui/QtUserInterface.h"

namespace tarn {

namespace {

int g_waits = 0; // sends waiting now (nested sends count each)

} // namespace

QtReplyWait::QtReplyWait(Platform& platform) : platform_(platform) {
    platform_.setReplyWait(
        [this](std::uint32_t message, int waitedMs) { return wait(message, waitedMs); });
}

QtReplyWait::~QtReplyWait() {
    platform_.setReplyWait({});
    finish();
}

bool QtReplyWait::waiting() {
    return g_waits > 0;
}

void QtReplyWait::runWhenNotWaiting(QObject* context, std::function<void()> action) {
    // Checked when the timer fires: a send may begin before then.
    QTimer::singleShot(g_waits > 0 ? 20 : 0, context, [context, action = std::move(action)] {
        if (waiting()) {
            runWhenNotWaiting(context, action);
        } else {
            action();
        }
    });
}

bool QtReplyWait::wait(std::uint32_t message, int waitedMs) {
    if (waitedMs < 0) {
        finish();
        return true;
    }
    if (waitedMs < kPaintAfterMs) {
        return !stopped_; // most answers come at once: nothing to show
    }
    ++g_waits;
    // Another editor asked to come to the front is given up on by itself within two seconds,
    // and it is no utility: the notice would say the wrong thing.
    if (waitedMs >= kNoticeAfterMs && !notice_ && !stopped_ && message != msg::kActivate) {
        showNotice();
    }
    // With the notice up, input reaches it alone (it is modal); before, none is taken.
    const QEventLoop::ProcessEventsFlags flags =
        notice_ ? QEventLoop::ExcludeSocketNotifiers
                : QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;
    QCoreApplication::processEvents(flags);
    --g_waits;
    return !stopped_;
}

void QtReplyWait::showNotice() {
    QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    cursorSet_ = true;

    auto* notice = new QDialog(QApplication::activeWindow());
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setWindowTitle(QString::fromLatin1(QtUserInterface::kCaption));
    notice->setWindowModality(Qt::ApplicationModal);
    notice->setObjectName(QStringLiteral("replyWaitNotice"));
    auto* layout = new QVBoxLayout(notice);
    auto* text = new QLabel(QString::fromLatin1(kNoticeText), notice);
    auto* detail = new QLabel(QString::fromLatin1(kDetailText), notice);
    detail->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(notice);
    QPushButton* stop =
        buttons->addButton(QString::fromLatin1(kStopText), QDialogButtonBox::RejectRole);
    stop->setObjectName(QStringLiteral("stopWaiting"));
    layout->addWidget(text);
    layout->addWidget(detail);
    layout->addWidget(buttons);
    // Escape or closing the notice stops waiting too.
    connect(notice, &QDialog::rejected, this, [this] { stopped_ = true; });
    connect(buttons, &QDialogButtonBox::rejected, notice, &QDialog::reject);
    notice_ = notice;
    notice->show();
    notice->raise();
    notice->activateWindow();
    emit noticeShown();
}

void QtReplyWait::finish() {
    if (notice_) {
        notice_->disconnect(this);
        notice_->close();
        notice_ = nullptr;
    }
    if (cursorSet_) {
        QApplication::restoreOverrideCursor();
        cursorSet_ = false;
    }
    stopped_ = false;
}

} // namespace tarn
