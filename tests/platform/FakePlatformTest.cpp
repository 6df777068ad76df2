/*
 * Pins down how FakePlatform behaves as a scriptable platform. Windows made with addWindow answer
 * with the reply set on them, while windows made with registerWindow run a handler. Each test
 * builds its own platform, scripts it, makes calls, and then compares return values with the
 * public logs sent, posted and libraryCalls. A message posted to a registered window needs a later
 * processIncoming call before its handler runs.
 */
#include "platform/FakePlatform.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

using Message = FakePlatform::Message;

TEST(FakePlatformTest, FindWindowTakesTheFirstMatchOfClassAndTitle) {
    FakePlatform platform;
    WindowHandle bar = platform.addWindow(kToolbarWindowClass, "Main");
    WindowHandle first = platform.addWindow(kMainWindowClass, "Tarnwick a");
    WindowHandle second = platform.addWindow(kMainWindowClass, "Tarnwick b");

    // A title of std::nullopt accepts any title, so of the two main windows the one added earlier
    // wins.
    EXPECT_EQ(platform.findWindow(kMainWindowClass, std::nullopt), first);
    EXPECT_EQ(platform.findWindow(kMainWindowClass, "Tarnwick b"), second);
    // A window titled "Main" exists, but under the toolbar class; class and title must match on
    // the same window.
    EXPECT_EQ(platform.findWindow(kMainWindowClass, "Main"), kNoWindow);
    EXPECT_EQ(platform.findWindow(kToolbarWindowClass, "Main"), bar);
    // Titles are compared with case, so a lower-case t finds nothing.
    EXPECT_EQ(platform.findWindow(kMainWindowClass, "tarnwick a"), kNoWindow);
    EXPECT_NE(first, second);
}

TEST(FakePlatformTest, SentMessagesAreRecordedAndAnsweredAsScripted) {
    FakePlatform platform;
    WindowHandle answering = platform.addWindow(kMainWindowClass, "Tarnwick a");
    // The reply is optional. A value is what the sender gets back; std::nullopt plays a window
    // that gives no answer, which a sender can't tell from a missing window.
    platform.window(answering)->reply = 7;
    WindowHandle silent = platform.addWindow(kMainWindowClass, "Tarnwick b");
    platform.window(silent)->reply = std::nullopt;
    const WindowHandle missing = 0xDEAD;

    EXPECT_EQ(platform.sendMessage(answering, msg::kReload, -1, 0), 7);
    EXPECT_EQ(platform.sendMessage(silent, msg::kReload, 2, 0), std::nullopt);
    EXPECT_EQ(platform.sendMessage(missing, msg::kReload, 3, 0), std::nullopt);
    EXPECT_TRUE(platform.postMessage(answering, msg::kShowAllBars, 0, 0));
    EXPECT_FALSE(platform.postMessage(missing, msg::kShowAllBars, 0, 0));

    // The logs hold attempts, not deliveries: the sends and the post to the missing handle appear
    // too, in call order.
    EXPECT_EQ(platform.sent, (std::vector<Message>{{answering, msg::kReload, -1, 0},
                                                   {silent, msg::kReload, 2, 0},
                                                   {missing, msg::kReload, 3, 0}}));
    EXPECT_EQ(platform.posted, (std::vector<Message>{{answering, msg::kShowAllBars, 0, 0},
                                                     {missing, msg::kShowAllBars, 0, 0}}));
}

TEST(FakePlatformTest, OurWindowsGetSentMessagesAtOnceAndPostedOnesFromProcessIncoming) {
    FakePlatform platform;
    std::vector<Message> handled;
    WindowHandle ours = platform.registerWindow(
        "TarnconfDialog", "Edit", Rect{1, 2, 3, 4},
        [&](std::uint32_t message, std::int64_t wParam, std::int64_t lParam) -> std::int64_t {
            // The handler isn't told which window it serves, so kNoWindow fills the target field
            // and the entries can still be compared as whole messages.
            handled.push_back({kNoWindow, message, wParam, lParam});
            return wParam * 2;
        });

    // The handler doubles wParam, so 21 comes back as 42, which shows that it ran within the call.
    EXPECT_EQ(platform.sendMessage(ours, msg::kCopyCommand, 21, 0), 42);
    EXPECT_TRUE(platform.postMessage(ours, msg::kPasteCommand, 1, 2));
    EXPECT_EQ(handled.size(), 1u) << "a post waits for processIncoming";
    platform.processIncoming(0);
    EXPECT_EQ(handled, (std::vector<Message>{{kNoWindow, msg::kCopyCommand, 21, 0},
                                             {kNoWindow, msg::kPasteCommand, 1, 2}}));

    // Here deliver runs the handler directly and returns its result: 0x401 * 2 = 0x802. This adds
    // the third entry to handled, which the count further down relies on.
    EXPECT_EQ(platform.deliver(ours, msg::kTrayIconCaptured, 0x401, 3), 0x802);
    EXPECT_EQ(platform.deliver(0xBAD, msg::kTrayIconCaptured, 0, 0), std::nullopt);
    EXPECT_EQ(platform.windowRect(ours), (Rect{1, 2, 3, 4}));

    platform.updateWindow(ours, "Edit 2", Rect{5, 6, 7, 8});
    EXPECT_EQ(platform.findWindow("TarnconfDialog", "Edit 2"), ours);
    EXPECT_EQ(platform.windowRect(ours), (Rect{5, 6, 7, 8}));

    // The order matters: the post is queued while the window exists, and the window goes before
    // the queue is worked off. The count stays at 3 (copy, paste, tray icon).
    platform.postMessage(ours, msg::kPasteCommand, 9, 9);
    platform.unregisterWindow(ours);
    platform.processIncoming(0);
    EXPECT_EQ(handled.size(), 3u) << "a post to a window that is gone is dropped";
    EXPECT_EQ(platform.findWindow("TarnconfDialog", std::nullopt), kNoWindow);
    EXPECT_EQ(platform.sendMessage(ours, msg::kCopyCommand, 1, 0), std::nullopt);
}

TEST(FakePlatformTest, LibraryCallsAreRecordedInOrder) {
    FakePlatform platform;
    WindowHandle owner = platform.addWindow("Shell_TrayWnd", "");
    platform.window(owner)->moduleFileName = "/usr/bin/panel";
    platform.trayMonitorResult = owner;

    platform.disableHotKeys(true);
    platform.trayMonitor(0x10, 0x10);
    EXPECT_EQ(platform.trayMonitorWindow(), owner);
    EXPECT_EQ(platform.moduleFileNameOfWindow(owner), "/usr/bin/panel");
    EXPECT_EQ(platform.moduleFileNameOfWindow(0xBAD), "");
    platform.trayMonitor(kNoWindow, kNoWindow);
    platform.disableHotKeys(false);

    using Call = FakePlatform::LibraryCall;
    auto ownerArgument = static_cast<std::int64_t>(owner);
    // Flags are logged as 1 or 0 and unused arguments as 0. Queries are logged as well, even the
    // one for the unknown handle 0xBAD.
    EXPECT_EQ(platform.libraryCalls, (std::vector<Call>{{"DisableHotKeys", 1, 0},
                                                        {"TrayMonitor", 0x10, 0x10},
                                                        {"GetTrayMonitorHwnd", 0, 0},
                                                        {"GetAModuleFileName", ownerArgument, 0},
                                                        {"GetAModuleFileName", 0xBAD, 0},
                                                        {"TrayMonitor", 0, 0},
                                                        {"DisableHotKeys", 0, 0}}));
}

} // namespace
} // namespace tarn
