// The keystroke recorder on a real X server: keys typed with xdotool into the dialog's capture
// field, read through the server's keyboard map. Skipped where no Xvfb or xdotool can run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "config/GlobalSettings.h"
#include "events/KeyCaptureField.h"
#include "events/RecordKeystrokesDialog.h"
#include "platform/FakePlatform.h"
#include "support/X11TestApplication.h"

namespace tarn {
namespace {

TEST(RecordKeysOnX11, KeysTypedIntoTheCaptureFieldGiveTheKeyText) {
    test::X11TestApplication x11;
    if (x11.skipReason()) {
        GTEST_SKIP() << *x11.skipReason();
    }
    {
        // Taken after the X11 application is up, because the map is to come from that server; the
        // check below fails if it did not.
        const NativeKeyMap keys = NativeKeyMap::current();
        EXPECT_TRUE(keys.fromServer());
        GlobalSettings global;
        global.applyDefaults(true);
        FakePlatform platform;
        {
            RecordKeystrokesForm model(global, keys.layout(), &platform);
            RecordKeystrokesDialog dialog(model, keys);
            dialog.show();
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            QTest::mouseClick(dialog.recordButton(), Qt::LeftButton);
            // xdotool sends its keys to the window that has the X focus, so the capture field must
            // hold the focus before the first one is typed.
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.captureField()->hasFocus(); }));

            const std::optional<std::string> failed = x11.xdotool(
                {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30"),
                 QStringLiteral("a"), QStringLiteral("Menu"), QStringLiteral("super+e"),
                 QStringLiteral("Super_L"), QStringLiteral("shift+comma"),
                 QStringLiteral("shift+5"), QStringLiteral("Tab"), QStringLiteral("Return"),
                 QStringLiteral("F10"), QStringLiteral("ctrl+s"), QStringLiteral("alt+f"),
                 QStringLiteral("shift+a"), QStringLiteral("KP_Add"), QStringLiteral("Escape")});
            EXPECT_EQ(failed, std::nullopt);
            // Menu gives {win}{win}, super+e gives {win}e{win} and Super_L alone gives {win}{win},
            // which together make the long run of {win}. Shift leaves no token of its own:
            // shift+comma is {cmdsep}, shift+5 is {percent} and shift+a is A.
            const QString recorded =
                QStringLiteral("a{win}{win}{win}e{win}{win}{win}{cmdsep}{percent}{tab}{enter}{f10}{"
                               "ctrl}s{ctrl}{alt}f{alt}A{pad+}{esc}");
            // The keys come back through the X server and the event loop, so the text is polled
            // for up to ten seconds rather than read once.
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return dialog.resultField()->text() == recorded; }, 10000))
                << dialog.resultField()->text().toStdString();
            // Return and Escape were among the typed keys and must not have closed the dialog.
            EXPECT_TRUE(dialog.isVisible());

            QTest::mouseClick(dialog.recordButton(), Qt::LeftButton);
            // Stopping shortens the modifier pairs: {ctrl}s{ctrl} becomes ^s and {alt}f{alt}
            // becomes %f, while the {win} tokens stay as they are.
            EXPECT_EQ(
                dialog.resultField()->text(),
                "a{win}{win}{win}e{win}{win}{win}{cmdsep}{percent}{tab}{enter}{f10}^s%fA{pad+}{"
                "esc}");
            dialog.okButton()->click();
            EXPECT_EQ(
                dialog.keyText(),
                "a{win}{win}{win}e{win}{win}{win}{cmdsep}{percent}{tab}{enter}{f10}^s%fA{pad+}{"
                "esc}");
        }
        // The whole list is compared, so a repeated or missing call fails as well as a wrong one.
        EXPECT_EQ(platform.libraryCalls, (std::vector<FakePlatform::LibraryCall>{
                                             {"DisableHotKeys", 1, 0}, {"DisableHotKeys", 0, 0}}));
    }
}

} // namespace
} // namespace tarn
