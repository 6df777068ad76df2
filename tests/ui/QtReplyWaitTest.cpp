// What the editor shows while the utility does not answer a message: the windows paint, then a
// notice with a busy cursor offers to stop waiting.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "platform/FakePlatform.h"
#include "platform/Platform.h"
#include "ui/QtReplyWait.h"

namespace tarn {
namespace {

class CountingWidget : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

bool noticeSays(QDialog* notice, const char* text) {
    for (const QLabel* label : notice->findChildren<QLabel*>()) {
        if (label->text() == QString::fromLatin1(text)) {
            return true;
        }
    }
    return false;
}

TEST(QtReplyWaitTest, PaintsAtOnceThenShowsTheNoticeWhoseButtonStopsTheWait) {
    FakePlatform platform;
    {
        QtReplyWait wait(platform);
        ASSERT_TRUE(platform.replyWait) << "installed on the platform";
        CountingWidget sheet;
        sheet.resize(200, 100);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));

        // Before half a second: the windows paint, and nothing is shown.
        const int paintsBefore = sheet.paints;
        sheet.update();
        EXPECT_TRUE(platform.replyWait(msg::kReload, 100));
        EXPECT_GT(sheet.paints, paintsBefore) << "the sheet is painted while the send waits";
        EXPECT_EQ(wait.notice(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        // From half a second: the notice, modal, with a busy cursor.
        EXPECT_TRUE(platform.replyWait(msg::kReload, QtReplyWait::kNoticeAfterMs));
        QDialog* notice = wait.notice();
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_TRUE(notice->isModal());
        EXPECT_TRUE(noticeSays(notice, "Waiting for Tarnwick to answer..."));
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        EXPECT_TRUE(platform.replyWait(msg::kReload, 700)) << "still waiting";
        EXPECT_EQ(wait.notice(), notice) << "one notice for the whole wait";

        auto* stop = notice->findChild<QPushButton*>(QStringLiteral("stopWaiting"));
        ASSERT_NE(stop, nullptr);
        stop->click();
        EXPECT_FALSE(platform.replyWait(msg::kReload, 720)) << "the user stopped waiting";

        // The send ends: the notice and the cursor go, and the next send starts afresh.
        platform.replyWait(msg::kReload, -1);
        EXPECT_EQ(wait.notice(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(platform.replyWait(msg::kReload, 100));
        platform.replyWait(msg::kReload, -1);
    }
    EXPECT_FALSE(platform.replyWait) << "removed with the object";
}

TEST(QtReplyWaitTest, AnotherEditorSlowToComeToTheFrontGetsNoNotice) {
    FakePlatform platform;
    QtReplyWait wait(platform);
    EXPECT_TRUE(platform.replyWait(msg::kActivate, 1500));
    EXPECT_EQ(wait.notice(), nullptr);
    platform.replyWait(msg::kActivate, -1);
}

TEST(QtReplyWaitTest, EscapeOnTheNoticeStopsWaitingToo) {
    FakePlatform platform;
    QtReplyWait wait(platform);
    EXPECT_TRUE(platform.replyWait(msg::kReload, 600));
    ASSERT_NE(wait.notice(), nullptr);
    QTest::keyClick(wait.notice(), Qt::Key_Escape);
    EXPECT_FALSE(platform.replyWait(msg::kReload, 620));
    platform.replyWait(msg::kReload, -1);
}

TEST(QtReplyWaitTest, WhatActsOnTheSheetWaitsUntilTheSendHasEnded) {
    FakePlatform platform;
    QtReplyWait wait(platform);
    QObject context;
    int ran = 0;
    QtReplyWait::runWhenNotWaiting(&context, [&] { ++ran; });
    // The send's own event handling must not run it: the action may save and send again.
    for (int waited = 40; waited < 300; waited += 20) {
        platform.replyWait(msg::kReload, waited);
        QTest::qSleep(5);
    }
    EXPECT_EQ(ran, 0);
    platform.replyWait(msg::kReload, -1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran == 1; }, 2000));
}

} // namespace
} // namespace tarn
