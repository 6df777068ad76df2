#include "ui/QtProgressNotice.h"

#include <QCoreApplication>

#include "ui/AnsiText.h"
#include "ui/QtUserInterface.h"

namespace tarn {

namespace {

// The bar counts in thousandths, so that any total fits its int range.
constexpr int kSteps = 1000;

} // namespace

QtProgressNotice::QtProgressNotice(const std::string& label, QWidget* parent, int showAfterMs)
    : label_(fromAnsi(label)), parent_(parent), showAfterMs_(showAfterMs) {
    started_.start();
}

QtProgressNotice::~QtProgressNotice() = default;

bool QtProgressNotice::update(std::size_t done, std::size_t total) {
    if (cancelled_) {
        return false;
    }
    if (!dialog_ && started_.elapsed() >= showAfterMs_) {
        dialog_ = std::make_unique<QProgressDialog>(label_, QObject::tr("Cancel"), 0, kSteps,
                                                    parent_.data());
        dialog_->setWindowTitle(QString::fromLatin1(QtUserInterface::kCaption));
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
        dialog_->show();
    }
    if (dialog_) {
        const double share = total == 0 ? 0.0 : static_cast<double>(done) / total;
        dialog_->setValue(static_cast<int>(std::min(1.0, share) * kSteps));
        // Not the link's sockets: a peer's OK or Cancel for the sheet must not end it in the
        // middle of the task, so it waits until the task is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        cancelled_ = dialog_->wasCanceled();
    }
    return !cancelled_;
}

} // namespace tarn
