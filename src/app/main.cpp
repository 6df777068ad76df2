// The editor's executable: Qt around the application object.

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <string>
#include <system_error>
#include <thread>
#include <vector>

#if defined(TARN_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

#include "app/ConfigApp.h"
#include "app/ConfigSheet.h"
#include "app/EditorUsage.h"
#include "app/FileAnswers.h"
#include "config/ConfigPrefetch.h"
#include "platform/GLibDesktopLibrary.h"
#include "platform/PosixPlatform.h"
#include "platform/X11DesktopWindows.h"
#include "shared/BulkMemory.h"
#include "ui/AppIcon.h"
#include "ui/PlainButtonsStyle.h"
#include "ui/QtMediaToolkit.h"
#include "ui/QtReplyWait.h"
#include "ui/QtUserInterface.h"

using namespace tarn;

namespace {

// Needs the QApplication to exist, as it asks for the screen and the style. Without a primary
// screen, width and height keep their defaults.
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
    BulkMemory::keepArraysInTheHeap();
    // Under a file size limit (ulimit -f) a save would end the editor with the file half made;
    // ignored, the write fails with EFBIG, the save is refused and the old file stays whole.
    std::signal(SIGXFSZ, SIG_IGN);
    // Answered before any window system is asked for, so they work on a bare terminal.
    switch (EditorUsage::requestOf(std::vector<std::string>(argv + 1, argv + argc))) {
    case EditorUsage::Request::Help:
        std::fputs(EditorUsage::helpText().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case EditorUsage::Request::Version:
        std::fputs(EditorUsage::versionText().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case EditorUsage::Request::None:
        break;
    }
    // The font configuration takes milliseconds to load, and the sheet's first text waits for
    // it: loaded meanwhile on a thread of its own (fontconfig may be used from several threads;
    // Qt then finds it loaded).
    std::thread fonts;
#if defined(TARN_FONTCONFIG)
    try {
        fonts = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // Qt loads it when it needs it.
    }
#endif
    // The configuration is read while Qt starts; the read in the start takes it only when it is
    // still what the file holds. Qt's own options (read by QApplication, left out of the
    // editor's command line) would name another file: then nothing is read ahead.
    PosixPlatform platform;
    std::unique_ptr<ConfigPrefetch> ahead;
    if (std::none_of(argv + 1, argv + argc, [](const char* a) { return a[0] == '-'; })) {
        ahead = ConfigApp::readAhead(joinArguments(std::vector<std::string>(argv + 1, argv + argc)),
                                     platform);
    }
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarnconf"));
    // The desktop entry's name, so that the window belongs to it in the desktop's task list.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tarnwick.tarnconf"));
    QApplication::setWindowIcon(appIcon());
    PlainButtonsStyle::install();

    platform.setScreenMetrics(currentScreenMetrics());
    // The window picker lists the X server's windows; other desktops (Wayland) give none.
    X11DesktopWindows* x11 = nullptr;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        std::unique_ptr<X11DesktopWindows> source = X11DesktopWindows::connect();
        x11 = source.get();
        platform.setDesktopWindowSource(std::move(source));
    }
    // Asked at start-up, before any event has come: only the window system knows then.
    platform.setMouseButtonsProvider([x11] {
        if (x11 != nullptr) {
            if (const std::optional<MouseButtons> held = x11->pointerButtons()) {
                return *held;
            }
        }
        const Qt::MouseButtons held = QGuiApplication::mouseButtons();
        return MouseButtons{held.testFlag(Qt::LeftButton), held.testFlag(Qt::MiddleButton),
                            held.testFlag(Qt::RightButton)};
    });
    // Desktop entries and the user's folders as the desktop reads them.
    platform.setDesktopLibrary(std::make_unique<GLibDesktopLibrary>());
    // A utility slow to answer never freezes the windows, at start-up or at a save.
    QtReplyWait replyWait(platform);
    QtMediaToolkit media;
    platform.setMediaToolkit(&media);
    QtUserInterface ui;
    if (const char* answers = std::getenv(FileAnswers::kVariable); answers && *answers) {
        FileAnswers given = FileAnswers::load(answers);
        if (given.problem.empty()) {
            ui.setFileAnswers(std::move(given.answers));
        } else {
            std::fprintf(stderr, "tarnconf: %s is not used: %s.\n", FileAnswers::kVariable,
                         given.problem.c_str());
        }
    }

    // Said once, when it happens; the editor then goes on without the utility under wine.
    platform.setWineTroubleHandler([&ui](const LinkProblem& problem) {
        const std::string text = ConfigApp::wineLinkProblemText(problem);
        std::fprintf(stderr, "tarnconf: %s %s\n", text.substr(0, text.size() - 1).c_str(),
                     problem.place.c_str());
        ui.showPathMessage(text, problem.place);
    });

    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }

    ConfigApp app(platform, ui);
    app.setReadAhead(ahead.get());
    const int code =
        app.run(joinArguments(arguments), [&ui, &fonts](ConfigApp& a, const std::string& caption) {
            // Qt would load the font configuration again beside one half loaded: the rest of
            // that one is waited for instead.
            if (fonts.joinable()) {
                fonts.join();
            }
            // The utility's help beside the editor (as on Windows), else beside the configuration.
            const StartupValues& v = a.values();
            std::vector<std::string> helpFiles{v.helpFilePath};
            const std::size_t slash = v.configPath.rfind('/');
            if (slash != std::string::npos) {
                helpFiles.push_back(v.configPath.substr(0, slash + 1) + "Tarnwick.hlp");
            }
            ui.setHelpFiles(std::move(helpFiles));
            runConfigSheet(a, caption);
        });
    if (fonts.joinable()) {
        fonts.join();
    }
    return code;
}
