// The entry button of *TrayIcon: capturing a tray icon with the utility's library, naming it,
// and deleting entries.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CommandAreaFixture.h"
#include "commands/TrayIconBuilder.h"
#include "commands/TrayIconInfo.h"
#include "platform/FakePlatform.h"
#include "shared/AtomicFile.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

using C = ControlId;
using B = TrayIconBuilder;
using Call = FakePlatform::LibraryCall;
using Message = FakePlatform::Message;

class TrayIconCaptureTest : public test::CommandAreaTest {
protected:
    TrayIconCaptureTest() {
        dialog = platform.registerWindow("TarnconfDialog", "Edit list item", {}, nullptr);
        adjustServices = [this](CommandEntryServices& s) {
            s.trayIconNames = [this] { return TrayIconInfoFile::names(infoFile); };
            CommandEntryServices::TrayIconCapture& c = s.trayCapture;
            c.platform = &platform;
            c.infoFile = infoFile;
            c.dialogWindow = [this] { return dialog; };
            c.startTimer = [this](int ms, std::function<void()> fired) {
                timerMs = ms;
                timer = std::move(fired);
            };
            c.stopTimer = [this] {
                timer = nullptr;
                ++timerStops;
            };
            c.pause = [this](int ms) { pauses.push_back(ms); };
            c.enterInformation = [this](const std::string& title, const std::string& text) {
                nameTitles.push_back(title);
                nameTexts.push_back(text);
                return test::nextAnswer(nameAnswers, "Enter information dialog");
            };
        };
    }

    // The window of another program that owns the icon: a child of a top-level window, or the
    // top-level window itself.
    WindowHandle addOwner(const std::string& caption, const std::string& windowClass, bool child,
                          const std::string& program = "/usr/bin/volume-tray") {
        FakePlatform::Window top;
        top.title = caption;
        top.windowClass = windowClass;
        top.moduleFileName = program;
        const WindowHandle topHandle = platform.addDesktopWindow(top);
        if (!child) {
            return topHandle;
        }
        FakePlatform::Window inner;
        inner.windowClass = "Button";
        inner.parent = topHandle;
        return platform.addDesktopWindow(inner);
    }

    void openTrayIcon(const std::string& text = "*TrayIcon Left ") {
        controller().open(command(text));
    }
    // The user presses the entry button and answers OK to the start.
    void startCapture() {
        ui.okCancelAnswers.push_back(true);
        controller().browseParameter();
    }
    bool message1426(std::int64_t callback, std::int64_t icon) {
        return controller().handleWindowMessage(msg::kTrayIconCaptured, callback, icon);
    }
    std::string file() { return readWholeFile(infoFile).value_or("(none)"); }

    test::TempDir dir;
    std::string infoFile = dir.file("!TarnInfo!.ini");
    FakePlatform platform;
    WindowHandle dialog = kNoWindow;
    std::function<void()> timer;
    int timerMs = 0;
    int timerStops = 0;
    std::vector<int> pauses;
    std::deque<std::optional<std::string>> nameAnswers;
    std::vector<std::string> nameTitles;
    std::vector<std::string> nameTexts; // what the name field held when asked
};

TEST_F(TrayIconCaptureTest, ACapturedIconIsTestedNamedAndWritten) {
    const WindowHandle owner = addOwner("  Volume \x01"
                                        "Control ",
                                        "Vol\xFETray", true);
    platform.trayMonitorResult = owner;
    openTrayIcon();
    ASSERT_TRUE(control(C::ParameterBrowseButton).enabled);

    // No entries yet: the capture starts without the menu.
    startCapture();
    EXPECT_TRUE(menusShown.empty());
    ASSERT_EQ(ui.okCancelQuestions.size(), 1u);
    EXPECT_EQ(ui.okCancelQuestions[0].title, "Tarnwick");
    EXPECT_EQ(ui.okCancelQuestions[0].text, B::kStartText);
    EXPECT_EQ(platform.libraryCalls,
              (std::vector<Call>{{"TrayMonitor", static_cast<std::int64_t>(dialog),
                                  static_cast<std::int64_t>(dialog)}}));
    EXPECT_EQ(timerMs, 6000);
    ASSERT_TRUE(timer);

    ui.okCancelAnswers.push_back(true); // Success: test it
    ui.yesNoAnswers.push_back(true);    // the test showed the menu
    nameAnswers.push_back(" A long Bad=name"); // refused, asked again
    nameAnswers.push_back("  Mixer  ");
    platform.libraryCalls.clear();
    EXPECT_TRUE(message1426(1025, 7));

    EXPECT_EQ(platform.libraryCalls,
              (std::vector<Call>{{"TrayMonitor", 0, 0}, {"GetTrayMonitorHwnd", 0, 0}}));
    EXPECT_FALSE(timer) << "the timer stopped";
    EXPECT_EQ(ui.okCancelQuestions.back().text, B::kSuccessText);
    // The right click, posted to the window that owns the icon, then the pause.
    EXPECT_EQ(platform.posted,
              (std::vector<Message>{{owner, 1025, 7, 0x0204}, {owner, 1025, 7, 0x0205}}));
    EXPECT_EQ(pauses, (std::vector<int>{1500}));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, B::kTestQuestion);
    EXPECT_EQ(nameTitles, (std::vector<std::string>(2, "Enter name for tray icon info")));
    // Asked first with an empty field, then with the refused text to correct.
    EXPECT_EQ(nameTexts, (std::vector<std::string>{"", " A long Bad=name"}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, TrayIconInfoFile::kBadNameMessage);

    // Caption trimmed and cleaned, class cleaned, the child owner marked.
    EXPECT_EQ(file(), "[Tray Icons]\r\nMixer=1025 7 Volume Control\xFEVolTray\xF7\r\n");
    EXPECT_EQ(control(C::ParameterList).entries, (std::vector<std::string>{"Mixer"}));
    EXPECT_EQ(control(C::ParameterList).text, "Mixer");
    EXPECT_EQ(storedText(), "*TrayIcon Left Mixer");

    // Taken once: the same message again does nothing.
    platform.libraryCalls.clear();
    EXPECT_TRUE(message1426(1025, 7));
    EXPECT_TRUE(platform.libraryCalls.empty());
}

TEST_F(TrayIconCaptureTest, AnOwnerWithoutCaptionIsNamedByItsProgram) {
    platform.trayMonitorResult = addOwner("   ", "Applet", false, "/opt/net/nm-applet.bin");
    openTrayIcon();
    startCapture();
    ui.okCancelAnswers.push_back(true);
    ui.yesNoAnswers.push_back(true);
    nameAnswers.push_back("Net");
    message1426(0x8001, 0);
    EXPECT_EQ(file(), "[Tray Icons]\r\nNet=32769 0 \xF8nm-applet\xFE"
                      "Applet\r\n");
}

TEST_F(TrayIconCaptureTest, AMessageWhileNoCaptureWaitsIsIgnored) {
    platform.trayMonitorResult = addOwner("Volume", "VolTray", false);
    openTrayIcon();
    EXPECT_TRUE(message1426(1025, 7));
    EXPECT_TRUE(platform.libraryCalls.empty());
    EXPECT_TRUE(ui.okCancelQuestions.empty());

    // Nor after the capture was cancelled at its start.
    ui.okCancelAnswers.push_back(false);
    controller().browseParameter();
    EXPECT_FALSE(timer);
    message1426(1025, 7);
    EXPECT_TRUE(platform.libraryCalls.empty());
    EXPECT_EQ(file(), "(none)");
}

TEST_F(TrayIconCaptureTest, TheTimeoutEndsTheCaptureAndALateMessageIsIgnored) {
    platform.trayMonitorResult = addOwner("Volume", "VolTray", false);
    openTrayIcon();
    startCapture();
    ASSERT_TRUE(timer);
    platform.libraryCalls.clear();
    const std::function<void()> fire = timer;
    fire();
    EXPECT_EQ(platform.libraryCalls, (std::vector<Call>{{"TrayMonitor", 0, 0}}));
    ASSERT_EQ(ui.titledMessages.size(), 1u);
    EXPECT_EQ(ui.titledMessages[0].title, "Tarnwick");
    EXPECT_EQ(ui.titledMessages[0].text, B::kFailedText);
    platform.libraryCalls.clear();
    message1426(1025, 7);
    EXPECT_TRUE(platform.libraryCalls.empty());
    EXPECT_EQ(file(), "(none)");
}

TEST_F(TrayIconCaptureTest, RefusalsEndTheCaptureWithoutWriting) {
    const WindowHandle owner = addOwner("Volume", "VolTray", false);
    platform.trayMonitorResult = owner;
    ASSERT_TRUE(writeFileAtomically(infoFile, "[Tray Icons]\r\nVolume=1024 1 Old\xFEVolTray\r\n"));
    const std::string before = file();
    openTrayIcon();
    const auto captureAgain = [&] {
        ui.okCancelAnswers.push_back(true);
        menuAnswers.push_back(2); // "Add new tray icon info..."
        controller().browseParameter();
    };

    // A callback number of the window system's own messages: refused, nothing posted.
    captureAgain();
    message1426(0x0010, 1);
    EXPECT_TRUE(platform.posted.empty());
    EXPECT_EQ(ui.titledMessages.back().text, B::kFailedText);

    // No owner: silently over.
    platform.trayMonitorResult = kNoWindow;
    captureAgain();
    message1426(1025, 1);
    EXPECT_EQ(ui.okCancelQuestions.back().text, B::kStartText) << "no Success question";
    platform.trayMonitorResult = owner;

    // Cancel on Success, No to the test, Cancel on the name, an empty name, No to overwrite.
    captureAgain();
    ui.okCancelAnswers.push_back(false);
    message1426(1025, 1);
    EXPECT_TRUE(platform.posted.empty());
    captureAgain();
    ui.okCancelAnswers.push_back(true);
    ui.yesNoAnswers.push_back(false);
    message1426(1025, 1);
    for (const std::optional<std::string>& name :
         {std::optional<std::string>(), std::optional<std::string>("   ")}) {
        captureAgain();
        ui.okCancelAnswers.push_back(true);
        ui.yesNoAnswers.push_back(true);
        nameAnswers.push_back(name);
        message1426(1025, 1);
    }
    captureAgain();
    ui.okCancelAnswers.push_back(true);
    ui.yesNoAnswers.push_back(true);
    nameAnswers.push_back("volume");
    ui.yesNoAnswers.push_back(false);
    message1426(1025, 1);
    ASSERT_EQ(ui.titledQuestions.size(), 1u);
    EXPECT_EQ(ui.titledQuestions[0].title, "Vantrel");
    EXPECT_EQ(ui.titledQuestions[0].text, B::kOverwriteQuestion);
    EXPECT_EQ(file(), before);

    // Yes to overwrite.
    captureAgain();
    ui.okCancelAnswers.push_back(true);
    ui.yesNoAnswers.push_back(true);
    nameAnswers.push_back("volume");
    ui.yesNoAnswers.push_back(true);
    message1426(1025, 9);
    EXPECT_EQ(file(), "[Tray Icons]\r\nvolume=1025 9 Volume\xFEVolTray\r\n");
}

TEST_F(TrayIconCaptureTest, TheMenuDeletesTheSelectedEntry) {
    ASSERT_TRUE(writeFileAtomically(infoFile,
                                    "[Tray Icons]\r\nVolume=1025 1 V\xFEW\r\nClock=1026 2 C\xFE"
                                    "D\r\n"));
    openTrayIcon("*TrayIcon Right Volume");
    EXPECT_EQ(control(C::ParameterList).entries, (std::vector<std::string>{"Clock", "Volume"}));
    EXPECT_EQ(control(C::ParameterList).text, "Volume");

    // Cancelled menu, then No: nothing changes.
    menuAnswers.push_back(std::nullopt);
    controller().browseParameter();
    ASSERT_EQ(menusShown.size(), 1u);
    ASSERT_EQ(menusShown[0].items.size(), 2u);
    EXPECT_EQ(menusShown[0].items[0].text, "Delete selected tray icon info");
    EXPECT_EQ(menusShown[0].items[1].text, "Add new tray icon info...");
    menuAnswers.push_back(1);
    ui.yesNoAnswers.push_back(false);
    controller().browseParameter();
    EXPECT_EQ(ui.questions.back().text, "Delete selected icon name and info?");
    EXPECT_EQ(TrayIconInfoFile::names(infoFile).size(), 2u);

    menuAnswers.push_back(1);
    ui.yesNoAnswers.push_back(true);
    controller().browseParameter();
    EXPECT_EQ(file(), "[Tray Icons]\r\nClock=1026 2 C\xFE"
                      "D\r\n");
    EXPECT_EQ(control(C::ParameterList).entries, (std::vector<std::string>{"Clock"}));
    EXPECT_EQ(control(C::ParameterList).text, "Clock");

    // With an empty text, Delete asks nothing.
    controller().parameterListEdited("");
    menuAnswers.push_back(1);
    controller().browseParameter();
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_TRUE(platform.libraryCalls.empty()) << "no capture was started";
}

TEST_F(TrayIconCaptureTest, ACaptureEndsWithItsBuilder) {
    openTrayIcon();
    startCapture();
    platform.libraryCalls.clear();
    controller().commandTextEdited("*Bar");
    EXPECT_EQ(platform.libraryCalls, (std::vector<Call>{{"TrayMonitor", 0, 0}}));
    EXPECT_FALSE(timer);
    EXPECT_TRUE(ui.titledMessages.empty());
}

TEST_F(TrayIconCaptureTest, WithoutTheInfoFileOrThePlatformTheButtonIsDisabled) {
    adjustServices = [](CommandEntryServices& s) { s.trayCapture.platform = nullptr; };
    openTrayIcon();
    EXPECT_FALSE(control(C::ParameterBrowseButton).enabled);
    controller().browseParameter();
    EXPECT_TRUE(ui.okCancelQuestions.empty());
}

} // namespace
} // namespace tarn
