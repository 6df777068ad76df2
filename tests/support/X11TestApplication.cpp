/*
 * Gives the tests an X server of their own and a QApplication connected to it, and runs xdotool
 * against that server. The constructor's steps depend on each other: find the programs, start the
 * server, read its display number, set the environment, create the application. A step that fails
 * leaves its reason in skipReason_.
 */
#include "support/X11TestApplication.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>

#include "support/ChildProcess.h"

namespace tarn::test {

namespace {

// QApplication keeps references to these, so they must live as long as it does.
int argumentCount = 1;
char programName[] = "tarn_x11_tests";
char* arguments[] = {programName, nullptr};

} // namespace

X11TestApplication::X11TestApplication() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    xdotool_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xdotool_.isEmpty()) {
        skipReason_ = "needs Xvfb and xdotool";
        return;
    }
    // The server writes its display number when it is ready for clients.
    server_ = std::make_unique<ChildProcess>(
        xvfb.toStdString(), std::vector<std::string>{"-displayfd", "1", "-screen", "0",
                                                     "1024x768x24", "-nolisten", "tcp"});
    const std::optional<std::string> display =
        server_->started() ? server_->readLine() : std::nullopt;
    if (!display || display->empty()) {
        skipReason_ = "Xvfb did not start";
        return;
    }
    // A line "99" becomes ":99". It must be set before QApplication connects; xdotool inherits it
    // too.
    qputenv("DISPLAY", QByteArray(":") + QByteArray::fromStdString(*display));
    // Offscreen when Qt cannot use the server after all, so that the test skips, not aborts.
    qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    app_ = std::make_unique<QApplication>(argumentCount, arguments);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        skipReason_ = "Qt cannot use the X server";
    }
}

X11TestApplication::~X11TestApplication() {
    // The application goes first, while the server it is connected to still runs.
    app_.reset();
    if (server_) {
        server_->kill();
    }
}

// The result is the error: nullopt means success, and a failure may carry an empty string.
std::optional<std::string> X11TestApplication::xdotool(const QStringList& arguments) const {
    QProcess typing;
    typing.start(xdotool_, arguments);
    if (!typing.waitForFinished(20000)) {
        return std::string("xdotool did not finish");
    }
    if (typing.exitStatus() != QProcess::NormalExit || typing.exitCode() != 0) {
        return typing.readAllStandardError().toStdString();
    }
    return std::nullopt;
}

} // namespace tarn::test
