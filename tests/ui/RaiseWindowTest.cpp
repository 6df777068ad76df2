#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>

#include "ui/RaiseWindow.h"

namespace tarn {
namespace {

// A second editor asks the first to come to the front: a dialog open on its sheet must come
// too, or the sheet shows but takes no input.
TEST(RaiseWindowTest, TheTopmostModalDialogComesToTheFrontWithItsWindow) {
    QDialog sheet;
    sheet.setWindowTitle(QStringLiteral("sheet"));
    sheet.setModal(true);
    sheet.show();
    QDialog dialog(&sheet);
    dialog.setWindowTitle(QStringLiteral("dialog"));
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() != &dialog; }));

    raiseWithTopmostModal(sheet);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));

    // Without a dialog the window itself is activated.
    dialog.hide();
    elsewhere.activateWindow();
    raiseWithTopmostModal(sheet);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &sheet; }));
}

} // namespace
} // namespace tarn
