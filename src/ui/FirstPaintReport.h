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
// NANOSECONDS" for the (last) press. With "import" it starts "Import from text" as its button
// does (the file comes from the scripted chooser answers), then cancels, and prints "import took
// NANOSECONDS" and "memory at first paint KB, peak KB": the resident memory at the first paint
// and the highest it reached up to the import's end (Linux; elsewhere both are 0). Without the
// variable nothing is installed.
class FirstPaintReport : public QObject {
    Q_OBJECT
public:
    struct Presses {
        std::function<void()> ok;
        std::function<void()> apply;
        std::function<void()> importText;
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
    long long paintKb_ = 0; // resident memory at the first paint
};

} // namespace tarn
