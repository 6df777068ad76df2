// The baseline of the editor's start-up: a bare Qt program that shows a dialog with eight empty
// tabs and OK/Cancel. Its first paint prints "first paint NANOSECONDS" (monotonic clock) on
// standard output, as the editor does under TARNCONF_FIRST_PAINT_REPORT, and it ends.

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/FirstPaintReport.h"

int main(int argc, char** argv) {
    qputenv("TARNCONF_FIRST_PAINT_REPORT", "1");
    QApplication app(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* tabs = new QTabWidget(&dialog);
    for (const char* caption : {"Setup", "GUI Control", "Command Lists", "Key/Mouse", "Scheduler",
                                "Timers", "Media", "Desktops"}) {
        tabs->addTab(new QWidget, QString::fromLatin1(caption));
    }
    layout->addWidget(tabs, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    tarn::FirstPaintReport::installIfAsked(&dialog);
    dialog.exec();
    return 0;
}
