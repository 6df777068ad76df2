#pragma once

#include <QObject>

class QDialog;

namespace tarn {

// For measuring start-up from outside: when the environment names TARNCONF_FIRST_PAINT_REPORT,
// the dialog's first paint prints "first paint NANOSECONDS" (the system's monotonic clock, the
// one a measuring parent reads too) on standard output and then closes the dialog as its
// Cancel would. Without the variable nothing is installed.
class FirstPaintReport : public QObject {
    Q_OBJECT
public:
    static void installIfAsked(QDialog* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FirstPaintReport(QDialog* dialog);

    QDialog* dialog_;
    bool reported_ = false;
};

} // namespace tarn
