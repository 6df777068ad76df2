// The keystroke recorder on a real X server: an Xvfb of its own, keys typed with xdotool through
// the server's test extension into the dialog's capture field, read through the server's
// keyboard map. Skipped where no Xvfb or xdotool can run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <memory>

#include "config/GlobalSettings.h"
#include "events/KeyCaptureField.h"
#include "events/RecordKeystrokesDialog.h"
#include "platform/FakePlatform.h"
#include "support/ChildProcess.h"

namespace tarn {
namespace {

TEST(RecordKeysOnX11, KeysTypedIntoTheCaptureFieldGiveTheKeyText) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xdotool.isEmpty()) {
        GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    // The server writes its display number when it is ready for clients.
    test::ChildProcess server(
        xvfb.toStdString(), {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    const std::optional<std::string> display = server.started() ? server.readLine() : std::nullopt;
    struct EndServer {
        test::ChildProcess& server;
        ~EndServer() { server.kill(); }
    } endServer{server};
    if (!display || display->empty()) {
        GTEST_SKIP() << "Xvfb did not start";
    }
    qputenv("DISPLAY", QByteArray(":") + QByteArray::fromStdString(*display));
    // Offscreen when Qt cannot use the server after all, so that the test skips, not aborts.
    qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    {
        int argc = 1;
        char name[] = "tarn_x11_tests";
        char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "Qt cannot use the X server";
        }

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
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.captureField()->hasFocus(); }));

            QProcess typing;
            typing.start(xdotool,
                         {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30"),
                          QStringLiteral("a"), QStringLiteral("Menu"), QStringLiteral("super+e"),
                          QStringLiteral("Super_L"), QStringLiteral("shift+comma"),
                          QStringLiteral("shift+5"), QStringLiteral("Tab"),
                          QStringLiteral("Return"), QStringLiteral("F10"), QStringLiteral("ctrl+s"),
                          QStringLiteral("alt+f"), QStringLiteral("shift+a"),
                          QStringLiteral("KP_Add"), QStringLiteral("Escape")});
            ASSERT_TRUE(typing.waitForFinished(20000));
            EXPECT_EQ(typing.exitCode(), 0) << typing.readAllStandardError().toStdString();
            const QString recorded =
                QStringLiteral("a{win}{win}{win}e{win}{win}{win}{cmdsep}{percent}{tab}{enter}{f10}{"
                               "ctrl}s{ctrl}{alt}f{alt}A{pad+}{esc}");
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return dialog.resultField()->text() == recorded; }, 10000))
                << dialog.resultField()->text().toStdString();
            EXPECT_TRUE(dialog.isVisible());

            QTest::mouseClick(dialog.recordButton(), Qt::LeftButton);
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
        EXPECT_EQ(platform.libraryCalls, (std::vector<FakePlatform::LibraryCall>{
                                             {"DisableHotKeys", 1, 0}, {"DisableHotKeys", 0, 0}}));
    }
}

} // namespace
} // namespace tarn
