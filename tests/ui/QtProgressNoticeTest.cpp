#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>

#include "ui/QtProgressNotice.h"

namespace tarn {
namespace {

// Nothing shows while a task is short; once it has run past the threshold a modal dialog shows
// how far it is, and its Cancel makes every later update say stop.
TEST(QtProgressNoticeTest, ShowsAfterItsThresholdAndCancels) {
    QWidget sheet;
    QtProgressNotice shortTask("Import from text", &sheet, 60'000);
    EXPECT_TRUE(shortTask.update(1, 2));
    EXPECT_EQ(shortTask.dialog(), nullptr);

    QtProgressNotice longTask("Import from text", &sheet, 0);
    EXPECT_TRUE(longTask.update(250, 1000));
    QProgressDialog* dialog = longTask.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Tarnwick");
    EXPECT_EQ(dialog->labelText(), "Import from text");
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->value(), 250);
    // A total larger than an int still gives a share of the bar.
    EXPECT_TRUE(longTask.update(std::size_t{3} << 32, std::size_t{4} << 32));
    EXPECT_EQ(dialog->value(), 750);

    dialog->cancel();
    EXPECT_FALSE(longTask.update(800, 1000));
    EXPECT_FALSE(longTask.update(900, 1000));
}

} // namespace
} // namespace tarn
