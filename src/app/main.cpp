// The editor's executable: Qt around the application object.

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <string>
#include <vector>

#include "app/CConfigApp.h"
#include "platform/PosixPlatform.h"
#include "ui/AnsiText.h"
#include "ui/ConfigSummaryDialog.h"
#include "ui/QtUserInterface.h"

using namespace tarn;

namespace {

ScreenMetrics currentScreenMetrics() {
    ScreenMetrics m;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        m.screenWidth = screen->geometry().width();
        m.screenHeight = screen->geometry().height();
    }
    m.iconWidth = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    return m;
}

} // namespace

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);

    PosixPlatform platform;
    platform.setScreenMetrics(currentScreenMetrics());
    platform.setMouseButtonsProvider([] {
        const Qt::MouseButtons held = QGuiApplication::mouseButtons();
        return MouseButtons{held.testFlag(Qt::LeftButton), held.testFlag(Qt::MiddleButton),
                            held.testFlag(Qt::RightButton)};
    });
    QtUserInterface ui;

    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }

    CConfigApp app(platform, ui);
    return app.run(joinArguments(arguments), [&](CConfigApp& a, const std::string& caption) {
        ConfigSummaryDialog dialog(QString::fromLocal8Bit(caption.c_str()), a.config());
        ui.setParentWindow(&dialog);
        // Other processes find the editor by its caption (a second editor comes to the front).
        const WindowHandle self =
            platform.registerWindow("TarnconfSheet", caption, Rect{},
                                    [&](std::uint32_t message, std::int64_t, std::int64_t) {
                                        if (message == msg::kActivate) {
                                            dialog.raise();
                                            dialog.activateWindow();
                                        }
                                        return std::int64_t{0};
                                    });
        QTimer incoming;
        QObject::connect(&incoming, &QTimer::timeout, [&] { platform.processIncoming(0); });
        incoming.start(50);
        dialog.exec();
        platform.unregisterWindow(self);
        ui.setParentWindow(nullptr);
    });
}
