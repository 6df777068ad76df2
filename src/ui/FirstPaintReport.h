#pragma once

#include <QObject>

#include <functional>

class QDialog;

namespace tarn {

// For measuring the editor from outside: when the environment names TARNCONF_FIRST_PAINT_REPORT,
// the dialog's first paint prints "first paint NANOSECONDS" (the system's monotonic clock, the
// one a measuring parent reads too) on standard output and then closes the dialog as its
// Cancel would. With the value "ok" it presses OK instead, with "apply" Apply and then Cancel,
// with "reapply" Apply twice and then Cancel, and prints "ok took NANOSECONDS" or "apply took
// NANOSECONDS" for the (last) press. Without the variable nothing is installed.
class FirstPaintReport : public QObject {
    Q_OBJECT
public:
    struct Presses {
        std::function<void()> ok;
        std::function<void()> apply;
    };
    static void installIfAsked(QDialog* dialog, Presses presses = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstPaintReport(QDialog* dialog, Presses presses);
    void finish();

    QDialog* dialog_;
    Presses presses_;
    bool reported_ = false;
};

} // namespace tarn
