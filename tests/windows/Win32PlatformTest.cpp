#include "platform/Win32Platform.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <algorithm>

#include "foldermenus/Shortcut.h"
#include "platform/FakePlatform.h"
#include "platform/LibraryMessages.h"
#include "platform/Win32ShellLink.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace tarn {
namespace {

using namespace std::chrono_literals;

struct Received {
    std::uint32_t message;
    std::int64_t wParam;
    std::int64_t lParam;
    bool operator==(const Received&) const = default;
};

// A window of another thread of this process, as the utility's would be: it answers while its
// thread pumps messages, or never when told to hang.
class OtherThreadWindow {
public:
    OtherThreadWindow(const std::string& windowClass, const std::string& title, bool hang)
        : thread_([this, windowClass, title, hang] {
              Win32Platform platform;
              const WindowHandle w = platform.registerWindow(
                  windowClass, title, Rect{10, 20, 110, 70},
                  [this](std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
                      received_.push_back({message, wParam, lParam});
                      return wParam * 2 + 1;
                  });
              handle_.set_value(w);
              while (!stop_) {
                  if (hang) {
                      std::this_thread::sleep_for(20ms);
                  } else {
                      platform.processIncoming(20);
                  }
              }
              platform.unregisterWindow(w);
          }) {
        window = handle_.get_future().get();
    }
    ~OtherThreadWindow() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    // Read only after the thread has ended, or while it is known to wait.
    std::vector<Received> received() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        return received_;
    }

    WindowHandle window = kNoWindow;

private:
    std::promise<WindowHandle> handle_;
    std::atomic<bool> stop_{false};
    std::vector<Received> received_;
    std::thread thread_;
};

TEST(Win32PlatformTest, FindsWindowsByClassAndTitleAndFollowsTheirChanges) {
    Win32Platform platform;
    std::vector<Received> got;
    const WindowHandle main =
        platform.registerWindow("TarnwickTestMain", "Tarnwick test", Rect{5, 6, 205, 106},
                                [&](std::uint32_t m, std::int64_t w, std::int64_t l) {
                                    got.push_back({m, w, l});
                                    return 0;
                                });
    ASSERT_NE(main, kNoWindow);
    EXPECT_EQ(platform.findWindow("TarnwickTestMain", std::nullopt), main);
    EXPECT_EQ(platform.findWindow("TarnwickTestMain", std::string("Tarnwick test")), main);
    EXPECT_EQ(platform.findWindow("TarnwickTestMain", std::string("Tarnwick other")), kNoWindow);
    EXPECT_EQ(platform.findWindow("NoSuchClass", std::nullopt), kNoWindow);
    EXPECT_EQ(platform.windowRect(main), (Rect{5, 6, 205, 106}));

    platform.updateWindow(main, "Tarnwick renamed", Rect{1, 2, 51, 32});
    EXPECT_EQ(platform.findWindow("TarnwickTestMain", std::string("Tarnwick renamed")), main);
    EXPECT_EQ(platform.windowRect(main), (Rect{1, 2, 51, 32}));
    const std::optional<DesktopWindow> described = platform.describeWindow(main);
    ASSERT_TRUE(described);
    EXPECT_EQ(described->caption, "Tarnwick renamed");
    EXPECT_EQ(described->windowClass, "TarnwickTestMain");
    EXPECT_EQ(platform.topLevelWindowOf(main), main);
    EXPECT_EQ(platform.programOfWindow(main), platform.programPath());

    bool listed = false;
    for (const WindowInfo& w : platform.topLevelWindows()) {
        listed = listed || (w.handle == main && w.windowClass == "TarnwickTestMain");
    }
    EXPECT_TRUE(listed);

    platform.unregisterWindow(main);
    EXPECT_EQ(platform.findWindow("TarnwickTestMain", std::nullopt), kNoWindow);
    EXPECT_EQ(platform.sendMessage(main, 1420, 0, 0), std::nullopt);
    EXPECT_FALSE(platform.windowRect(main));
    EXPECT_FALSE(platform.describeWindow(main));
}

// The bars of one utility: the windows of the class in the process of its main window, each
// with its rectangle; those of another class are not among them.
TEST(Win32PlatformTest, TheWindowsOfOneProcessComeWithTheirRectangles) {
    Win32Platform platform;
    const auto quiet = [](std::uint32_t, std::int64_t, std::int64_t) -> std::int64_t { return 0; };
    const WindowHandle main =
        platform.registerWindow("TarnwickTestMain", "Tarnwick test", Rect{0, 0, 10, 10}, quiet);
    const WindowHandle a =
        platform.registerWindow("TarnwickTestBar", "Main", Rect{10, 20, 110, 60}, quiet);
    const WindowHandle b =
        platform.registerWindow("TarnwickTestBar", "Tools", Rect{200, 20, 260, 300}, quiet);
    ASSERT_NE(main, kNoWindow);
    ASSERT_NE(a, kNoWindow);
    ASSERT_NE(b, kNoWindow);

    std::vector<DesktopWindow> bars = platform.windowsOfSameProcess(main, "TarnwickTestBar");
    std::sort(bars.begin(), bars.end(),
              [](const DesktopWindow& x, const DesktopWindow& y) { return x.caption < y.caption; });
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].handle, a);
    EXPECT_EQ(bars[0].caption, "Main");
    EXPECT_EQ(bars[0].rect, (Rect{10, 20, 110, 60}));
    EXPECT_EQ(bars[1].handle, b);
    EXPECT_EQ(bars[1].rect, (Rect{200, 20, 260, 300}));
    EXPECT_TRUE(platform.windowsOfSameProcess(main, "NoSuchClass").empty());

    platform.unregisterWindow(b);
    platform.unregisterWindow(a);
    platform.unregisterWindow(main);
    EXPECT_TRUE(platform.windowsOfSameProcess(main, "TarnwickTestBar").empty());
}

TEST(Win32PlatformTest, SentMessagesAreAnsweredAndPostedOnesArriveInOrder) {
    OtherThreadWindow other("TarnwickMain", "Tarnwick sample", false);
    Win32Platform platform;
    const WindowHandle main = platform.findWindow("TarnwickMain", std::string("Tarnwick sample"));
    ASSERT_EQ(main, other.window);

    // The reload message with all bits of the timer mask, then with one timer's bit.
    EXPECT_EQ(platform.sendMessage(main, msg::kReload, -1, 0), -1);
    EXPECT_EQ(platform.sendMessage(main, msg::kReload, 1 << 25, 0), (1 << 26) + 1);
    EXPECT_TRUE(platform.postMessage(main, msg::kShowAllBars, 0, 0));
    EXPECT_TRUE(platform.postMessage(main, msg::kSaveDesktopIcons, 0, 0));
    EXPECT_TRUE(platform.postMessage(main, msg::kRestoreDesktopIcons, 0, 0));
    EXPECT_TRUE(platform.postMessage(main, WM_USER + 7, 0, 0));
    std::this_thread::sleep_for(200ms); // the other thread takes the posted ones in its time

    const std::vector<Received> got = other.received();
    const std::vector<Received> expected = {{msg::kReload, -1, 0},
                                            {msg::kReload, 1 << 25, 0},
                                            {msg::kShowAllBars, 0, 0},
                                            {msg::kSaveDesktopIcons, 0, 0},
                                            {msg::kRestoreDesktopIcons, 0, 0},
                                            {WM_USER + 7, 0, 0}};
    EXPECT_EQ(got, expected);
}

TEST(Win32PlatformTest, AWindowThatDoesNotAnswerIsGivenUpAfterTheSendTimeOut) {
    OtherThreadWindow hung("TarnwickMain", "Tarnwick hung", true);
    Win32PlatformOptions options;
    options.sendTimeoutMs = 300;
    Win32Platform platform(options);
    EXPECT_EQ(platform.sendTimeoutMs(), 300);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(platform.sendMessage(hung.window, msg::kReload, 0, 0), std::nullopt);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 250ms);
    EXPECT_LT(waited, 5s);
    EXPECT_FALSE(platform.bringToFront(hung.window));
}

TEST(Win32PlatformTest, SendTimeOutComesFromTheEnvironmentWithinItsRange) {
    struct Case {
        const char* value;
        int expected;
    };
    for (const Case& c : {Case{"1500", 1500}, Case{"0", 30000}, Case{"-5", 30000},
                          Case{"12x", 30000}, Case{"3600001", 30000}}) {
        ::SetEnvironmentVariableA("TARNWICK_SEND_TIMEOUT_MS", c.value);
        ::_putenv_s("TARNWICK_SEND_TIMEOUT_MS", c.value);
        Win32Platform platform;
        EXPECT_EQ(platform.sendTimeoutMs(), c.expected) << c.value;
    }
    ::_putenv_s("TARNWICK_SEND_TIMEOUT_MS", "");
    ::SetEnvironmentVariableA("TARNWICK_SEND_TIMEOUT_MS", nullptr);
}

// The library of the utility is the one beside the program that owns its main window: here
// the stand-in library beside this test program, which reaches the main window with messages.
TEST(Win32PlatformTest, LibraryCallsGoToTheLibraryBesideTheUtilitysProgram) {
    Win32Platform platform;
    EXPECT_EQ(platform.libraryPath(), "") << "no main window, no library";
    platform.disableHotKeys(true); // nothing to call: nothing happens
    EXPECT_EQ(platform.trayMonitorWindow(), kNoWindow);

    std::vector<Received> got;
    const WindowHandle owner = 0x1234;
    const WindowHandle main = platform.registerWindow(
        kMainWindowClass, "Tarnwick sample", Rect{0, 0, 10, 10},
        [&](std::uint32_t m, std::int64_t w, std::int64_t l) -> std::int64_t {
            got.push_back({m, w, l});
            return m == msg::kLibraryTrayMonitorWindow ? static_cast<std::int64_t>(owner) : 0;
        });
    ASSERT_NE(main, kNoWindow);

    const std::string program = platform.programPath();
    const std::string folder = program.substr(0, program.find_last_of('\\'));
    EXPECT_EQ(platform.libraryPath(), folder + "\\tarn.dll");

    platform.disableHotKeys(true);
    platform.disableHotKeys(false);
    const WindowHandle notify = platform.registerWindow(
        "TarnwickTestDialog", "Capture", Rect{0, 0, 10, 10}, [](auto, auto, auto) { return 0; });
    platform.trayMonitor(notify, notify);
    platform.trayMonitor(kNoWindow, kNoWindow);
    EXPECT_EQ(platform.trayMonitorWindow(), owner);
    platform.processIncoming(100); // the posted calls

    const auto n = static_cast<std::int64_t>(notify);
    std::vector<Received> expected = {{msg::kLibraryTrayMonitor, n, n},
                                      {msg::kLibraryTrayMonitor, 0, 0},
                                      {msg::kLibraryTrayMonitorWindow, 0, 0},
                                      {msg::kLibraryDisableHotKeys, 1, 0},
                                      {msg::kLibraryDisableHotKeys, 0, 0}};
    EXPECT_EQ(got, expected);

    EXPECT_EQ(platform.moduleFileNameOfWindow(main), program);
    EXPECT_EQ(platform.moduleFileNameOfWindow(kNoWindow), "");
}

TEST(Win32PlatformTest, RegistryValuesAreWrittenReadAndMissingOnesAreNothing) {
    Win32Platform platform;
    using V = Platform::MediaValues;
    const std::string key = "Software\\TarnwickTest\\AppEvents\\MailBeep\\.Current";
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TarnwickTest");

    EXPECT_EQ(platform.readMediaValue(V::UserRegistry, key, ""), std::nullopt);
    ASSERT_TRUE(platform.writeMediaValue(V::UserRegistry, key, "", "C:\\Windows\\ding.wav"));
    ASSERT_TRUE(platform.writeMediaValue(V::UserRegistry, key, "Wallpaper", "C:\\w\xe9.bmp"));
    ASSERT_TRUE(platform.writeMediaValue(V::UserRegistry, key, "Empty", ""));
    EXPECT_EQ(platform.readMediaValue(V::UserRegistry, key, ""), "C:\\Windows\\ding.wav");
    EXPECT_EQ(platform.readMediaValue(V::UserRegistry, key, "Wallpaper"), "C:\\w\xe9.bmp");
    EXPECT_EQ(platform.readMediaValue(V::UserRegistry, key, "Empty"), "");
    EXPECT_EQ(platform.readMediaValue(V::UserRegistry, key, "Other"), std::nullopt);

    // A value of another type is not a file name.
    HKEY handle = nullptr;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_SET_VALUE, &handle),
              ERROR_SUCCESS);
    const DWORD number = 7;
    ::RegSetValueExA(handle, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                     sizeof number);
    ::RegCloseKey(handle);
    EXPECT_EQ(platform.readMediaValue(V::UserRegistry, key, "Number"), std::nullopt);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TarnwickTest");
}

TEST(Win32PlatformTest, SystemIniValuesAreWrittenReadAndMissingOnesAreNothing) {
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string ini = std::string(temp) + "tarnwick-test-system.ini";
    ::DeleteFileA(ini.c_str());
    Win32PlatformOptions options;
    options.systemIni = ini;
    Win32Platform platform(options);
    using V = Platform::MediaValues;

    EXPECT_EQ(platform.readMediaValue(V::SystemIni, "boot", "SCRNSAVE.EXE"), std::nullopt);
    ASSERT_TRUE(platform.writeMediaValue(V::SystemIni, "boot", "SCRNSAVE.EXE", "C:\\WIN\\A.SCR"));
    ASSERT_TRUE(platform.writeMediaValue(V::SystemIni, "boot", "shell", ""));
    EXPECT_EQ(platform.readMediaValue(V::SystemIni, "boot", "SCRNSAVE.EXE"), "C:\\WIN\\A.SCR");
    EXPECT_EQ(platform.readMediaValue(V::SystemIni, "boot", "shell"), "");
    EXPECT_EQ(platform.readMediaValue(V::SystemIni, "other", "SCRNSAVE.EXE"), std::nullopt);
    const std::string long_(2000, 'x');
    ASSERT_TRUE(platform.writeMediaValue(V::SystemIni, "boot", "long", long_));
    EXPECT_EQ(platform.readMediaValue(V::SystemIni, "boot", "long"), long_);
    ::DeleteFileA(ini.c_str());
}

TEST(Win32PlatformTest, ShellFoldersAreExistingFoldersWithoutATrailingSeparator) {
    Win32Platform platform;
    for (SpecialFolder which :
         {SpecialFolder::Desktop, SpecialFolder::Personal, SpecialFolder::StartMenu,
          SpecialFolder::Programs, SpecialFolder::AllPrograms}) {
        const std::vector<std::string> folders = platform.specialFolders(which);
        ASSERT_EQ(folders.size(), 1u) << static_cast<int>(which);
        EXPECT_NE(folders[0].back(), '\\');
        EXPECT_EQ(platform.fileKind(folders[0]), FileKind::Folder) << folders[0];
    }
}

// A shortcut the shell wrote reads back the same through the shell's link objects and through
// the editor's own reader of the format.
TEST(Win32PlatformTest, ShortcutsTheShellWroteReadTheSameThroughTheShellAndTheFileReader) {
    Win32Platform platform;
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "tarnwick-links";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string target = folder + "\\Tool one.exe";
    ASSERT_TRUE(::CloseHandle(::CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)));
    const std::string link = folder + "\\Tool.lnk";
    ShellShortcut written;
    written.targetPath = target;
    written.arguments = "-a \"b c\"";
    written.workFolder = folder;
    written.description = "The first tool";
    written.iconPath = folder + "\\icons.dll";
    written.iconIndex = 3;
    ASSERT_TRUE(Win32ShellLink::write(link, written));

    const std::optional<ShellShortcut> shell = platform.shellShortcut(link, false);
    ASSERT_TRUE(shell);
    EXPECT_EQ(*shell, written);

    // The file reader gets the same bytes on a platform without link objects.
    FakePlatform files;
    files.separator = '\\';
    files.fileContents[link] = platform.readFile(link, 1 << 20).value_or("");
    for (Platform* reader : {static_cast<Platform*>(&platform), static_cast<Platform*>(&files)}) {
        SCOPED_TRACE(reader == &platform ? "the shell" : "the file reader");
        const ShortcutInfo info = readShortcut(*reader, link, false);
        EXPECT_TRUE(info.found);
        EXPECT_EQ(info.targetPath, target);
        EXPECT_EQ(info.arguments, written.arguments);
        EXPECT_EQ(info.workFolder, folder);
        EXPECT_EQ(info.description, "The first tool");
        const ShortcutIcon icon = readShortcutIcon(*reader, link);
        EXPECT_EQ(icon.path, written.iconPath);
        EXPECT_EQ(icon.index, 3);
    }

    // Not a shortcut at all: neither reads anything.
    const std::string bogus = folder + "\\Bogus.lnk";
    HANDLE f = ::CreateFileA(bogus.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD n = 0;
    ::WriteFile(f, "not a link", 10, &n, nullptr);
    ::CloseHandle(f);
    EXPECT_FALSE(platform.shellShortcut(bogus, false));
    EXPECT_FALSE(readShortcut(platform, bogus, false).found);

    ::DeleteFileA(bogus.c_str());
    ::DeleteFileA(link.c_str());
    ::DeleteFileA(target.c_str());
    ::RemoveDirectoryA(folder.c_str());
}

TEST(Win32PlatformTest, DrivesAndBareNames) {
    Win32Platform platform;
    struct Case {
        const char* path;
        bool removable;
    };
    for (const Case& c : {Case{"A:\\setup.exe", true}, Case{"b:prog.exe", true},
                          Case{"C:\\windows\\notepad.exe", false}, Case{"notepad", false},
                          Case{"\\\\server\\share\\x.exe", false}, Case{"1:\\x", false}}) {
        EXPECT_EQ(platform.onRemovableDrive(c.path), c.removable) << c.path;
    }
    const std::optional<std::string> notepad = platform.resolveBareName("notepad");
    ASSERT_TRUE(notepad);
    EXPECT_EQ(platform.fileKind(*notepad), FileKind::File);
    EXPECT_NE(notepad->find("notepad.exe"), std::string::npos) << *notepad;
    EXPECT_EQ(platform.resolveBareName("no-such-program-anywhere"), std::nullopt);
    EXPECT_EQ(platform.resolveBareName("C:\\x\\y.exe"), "C:\\x\\y.exe");
    EXPECT_EQ(platform.resolveBareName(""), std::nullopt);
}

// The icon lookup's three sources: the icons a program holds, the shell's picture of a file or
// folder, and the program that opens a document.
TEST(Win32PlatformTest, IconsComeFromTheFileTheShellAndTheAssociations) {
    Win32Platform platform;
    const std::string notepad = platform.resolveBareName("notepad").value_or("");
    ASSERT_FALSE(notepad.empty());
    EXPECT_GT(platform.iconCount(notepad), 0);
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string text = std::string(temp) + "tarnwick-notes.txt";
    ::CloseHandle(::CreateFileA(text.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_EQ(platform.iconCount(text), 0);
    EXPECT_EQ(platform.iconCount(std::string(temp) + "missing.exe"), 0);

    const std::optional<ShellIcon> folderIcon = platform.shellIcon(temp, true);
    ASSERT_TRUE(folderIcon);
    EXPECT_TRUE(folderIcon->icon.folder);
    EXPECT_TRUE(folderIcon->icon.small);
    EXPECT_GE(folderIcon->imageIndex, 0);
    // A program opens itself; a type nobody opens has no program.
    const std::optional<std::string> opener = platform.programForDocument(notepad);
    ASSERT_TRUE(opener);
    EXPECT_EQ(platform.fileKind(*opener), FileKind::File) << *opener;
    const std::string odd = std::string(temp) + "tarnwick-notes.zq9";
    ::MoveFileA(text.c_str(), odd.c_str());
    EXPECT_EQ(platform.programForDocument(odd), std::nullopt);
    ::DeleteFileA(odd.c_str());
}

} // namespace
} // namespace tarn
