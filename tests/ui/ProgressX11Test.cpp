// The progress dialog of a long task in a real window: Escape typed into it, as the user would,
// stops the task at its next update. Skipped where no Xvfb or xdotool can run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QTest>
#include <QWidget>

#include "support/X11TestApplication.h"
#include "ui/QtProgressNotice.h"

namespace tarn {
namespace {

TEST(ProgressOnX11, EscapeInTheProgressDialogStopsTheTask) {
    test::X11TestApplication x11;
    if (x11.skipReason()) {
        GTEST_SKIP() << *x11.skipReason();
    }
    QWidget sheet;
    sheet.resize(400, 300);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));

    QtProgressNotice notice("Import from text", &sheet, 0);
    ASSERT_TRUE(notice.update(1, 100));
    QProgressDialog* dialog = notice.dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));

    // The task goes on between updates while the key comes in.
    const std::optional<std::string> failed =
        x11.xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_FALSE(failed) << *failed;
    bool goesOn = true;
    for (std::size_t done = 2; goesOn && done < 2000; ++done) {
        goesOn = notice.update(done % 100, 100);
        if (goesOn) {
            QTest::qWait(5);
        }
    }
    EXPECT_FALSE(goesOn);
    EXPECT_FALSE(notice.update(99, 100));
}

} // namespace
} // namespace tarn
