// The built editor against the stand-in for the utility, over the real POSIX window link.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <signal.h>

#include "app/FileAnswers.h"
#include "config/ConfigFile.h"
#include "lists/ListTextExport.h"
#include "platform/PosixPlatform.h"
#include "shared/AtomicFile.h"
#include "support/ChildProcess.h"
#include "support/LinkWaits.h"
#include "support/PeerMessages.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using namespace test::peer;

// In the "Edit list item" dialog with a *TrayIcon command, from the command field: the
// Start-menu, browse, copy and paste buttons, Wiz, the action list, the help button, the entry
// list, then the entry button.
constexpr int kTabsFromCommandToEntryButton = 8;

// A tenth of a second of silence as a WAV file: 8000 Hz, mono, 16 bits.
std::string silentWave() {
    const auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    const auto u16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    const std::uint32_t dataBytes = 1600;
    return "RIFF" + u32(36 + dataBytes) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) +
           u32(16000) + u16(2) + u16(16) + "data" + u32(dataBytes) + std::string(dataBytes, '\0');
}

class EditorEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = dir.file("runtime");
        setenv("TARNWICK_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The stand-in plays the utility here, not one under a user's wine.
        unsetenv("TARNWICK_WINEPREFIX");
        unsetenv("WINEPREFIX");
        config = dir.file("home.tcf");
        Configuration c = Configuration::defaults();
        CommandList bar;
        bar.applySlotDefaults();
        bar.fixed.set(CommandList::name, "Main");
        bar.fixed.setUnsigned(CommandList::flagsA, 0x10008 | CommandList::kShowAsBar);
        bar.fixed.set(CommandList::barLeft, 0.5f);
        bar.fixed.set(CommandList::barWidth, 4.0f);
        bar.fixed.set(CommandList::barHeight, 1.0f);
        c.lists.push_back(bar);
        ASSERT_TRUE(saveConfigurationFile(config, c));
        platform = std::make_unique<PosixPlatform>();
    }

    void TearDown() override {
        unsetenv("TARNWICK_RUNTIME_DIR");
        unsetenv(FileAnswers::kVariable);
        unsetenv("TARNWICK_MEDIA_STORE");
    }

    // The answers the editor's file choosers take, in order, instead of being shown.
    void answerFileChoosers(const std::vector<std::string>& answers) {
        const std::string file = dir.file("answers");
        std::string text;
        for (const std::string& a : answers) {
            text += a + "\n";
        }
        ASSERT_TRUE(writeFileAtomically(file, text));
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        setenv(FileAnswers::kVariable, file.c_str(), 1);
    }

    // Waits (bounded) until the file is there.
    static std::optional<std::string> waitForFile(const std::string& path) {
        for (auto deadline = std::chrono::steady_clock::now() + 30s;
             std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(20ms)) {
            if (std::filesystem::exists(path)) {
                return readWholeFile(path);
            }
        }
        return std::nullopt;
    }

    std::unique_ptr<ChildProcess> startStandin() {
        auto s = std::make_unique<ChildProcess>(
            TARN_STANDIN, std::vector<std::string>{"--mark-on-start", "--quit-at-eof", config});
        EXPECT_TRUE(s->waitFor("ready"));
        return s;
    }

    std::unique_ptr<ChildProcess> startEditor(std::vector<std::string> arguments = {}) {
        arguments.push_back(config);
        return std::make_unique<ChildProcess>(TARN_EDITOR, arguments);
    }

    // Typing on the sheet: a key, and a key with Alt, as the system sends them to the window.
    auto keyTo(WindowHandle sheet) { return test::peer::keyTo(*platform, sheet); }
    auto altKeyTo(WindowHandle sheet) { return test::peer::altKeyTo(*platform, sheet); }

    // The first list gets an item "Volume" with a *TrayIcon command, whose entry button
    // starts the capture.
    void addTrayIconItem() {
        Configuration c;
        ASSERT_EQ(loadConfigurationFile(config, c).status, ReadResult::Status::Ok);
        ListItem item;
        item.label = "Volume";
        item.commands[0].commandText = "*TrayIcon Left ";
        c.lists.at(0).items.push_back(item);
        ASSERT_TRUE(saveConfigurationFile(config, c));
    }

    // In the open item dialog: Alt+E puts the focus into the command field, Tab moves on to
    // the entry button, Space presses it. With no entries yet the capture starts: Enter is OK
    // to its question.
    void startTrayIconCapture(WindowHandle sheet) {
        ASSERT_TRUE(platform->sendMessage(sheet, kSysKeyDown, 'E', kAltBit));
        const auto key = keyTo(sheet);
        for (int i = 0; i < kTabsFromCommandToEntryButton; ++i) {
            key(kTab);
        }
        key(kSpace);
        key(kReturn);
    }

    // The editor's sheet, once it is open (a bounded wait for another process to get there).
    WindowHandle waitForSheet() {
        return test::waitForLinkWindow(*platform, "Configure Windows Tarnwick - " + config);
    }

    // Waits (bounded) until a window with this title is there, or until it is gone.
    bool waitForWindow(const std::string& title, bool present) {
        return test::waitForLinkTitle(*platform, title, present);
    }

    // Two commands that reach the open sheet together: the editor is stopped while both are
    // posted, so that it finds them in one go. What the stand-in printed after that.
    std::vector<std::string> closeTwice(std::int64_t first, std::int64_t second,
                                        std::optional<std::string>& fileBefore) {
        auto standin = startStandin();
        auto editor = startEditor();
        EXPECT_TRUE(standin->waitFor("marked"));
        fileBefore = readWholeFile(config);
        const WindowHandle sheet = waitForSheet();
        EXPECT_NE(sheet, kNoWindow);
        ::kill(editor->pid(), SIGSTOP);
        EXPECT_TRUE(platform->postMessage(sheet, kCommandMessage, first, 0));
        EXPECT_TRUE(platform->postMessage(sheet, kCommandMessage, second, 0));
        ::kill(editor->pid(), SIGCONT);
        EXPECT_EQ(editor->waitExit(), 0);
        return standin->finish();
    }

    static int count(const std::vector<std::string>& lines, const std::string& prefix) {
        int n = 0;
        for (const std::string& l : lines) {
            n += l.rfind(prefix, 0) == 0;
        }
        return n;
    }

    test::TempDir dir;
    std::string runtime;
    std::string config;
    std::unique_ptr<PosixPlatform> platform;
};

TEST_F(EditorEndToEnd, StartNotifiesBeforeReadingAndOkSavesAndNotifiesAgain) {
    auto standin = startStandin();
    auto editor = startEditor();
    ASSERT_TRUE(standin->waitFor("message 1420 -1 0 to TarnwickMain \"Tarnwick home\""));
    ASSERT_TRUE(standin->waitFor("marked"));
    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);

    // The user moves the bar while the editor is open; OK stores where it is now.
    ASSERT_TRUE(standin->writeLine("move Main 100 200 420 232"));
    ASSERT_TRUE(standin->waitFor("moved Main"));
    ASSERT_TRUE(platform->sendMessage(sheet, kCommandMessage, kOk, 0));
    EXPECT_EQ(editor->waitExit(), 0);
    EXPECT_TRUE(standin->waitFor("message 1420 0 0 to TarnwickMain"));
    EXPECT_TRUE(standin->waitFor("configuration valid: 1 lists"));

    Configuration saved;
    ASSERT_EQ(loadConfigurationFile(config, saved).status, ReadResult::Status::Ok);
    // Read after the start message: the stand-in's mark made it into the editor's save.
    EXPECT_EQ(saved.desktops[8].name, "marked");
    const CommandList& main = saved.lists.at(0);
    EXPECT_NE(main.fixed.get(CommandList::barLeft), 0.5f);
    EXPECT_FLOAT_EQ(main.fixed.get(CommandList::barWidth) / main.fixed.get(CommandList::barHeight),
                    10.0f);
    EXPECT_FALSE(std::filesystem::exists(dir.file("home.apply")));
}

TEST_F(EditorEndToEnd, PlainCancelSendsNothingMoreAndLeavesTheFile) {
    auto standin = startStandin();
    ASSERT_TRUE(standin->writeLine("noop")); // answered by "unknown command"
    auto editor = startEditor();
    ASSERT_TRUE(standin->waitFor("marked"));
    const std::optional<std::string> before = readWholeFile(config);
    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);
    ASSERT_TRUE(platform->sendMessage(sheet, kCommandMessage, kCancel, 0));
    EXPECT_EQ(editor->waitExit(), 0);
    EXPECT_EQ(readWholeFile(config), before);
    const std::vector<std::string> rest = standin->finish();
    EXPECT_EQ(count(rest, "message 1420"), 0);
}

TEST_F(EditorEndToEnd, ACommandRightBehindCancelOrOkIsIgnored) {
    std::optional<std::string> before;
    // An OK behind a Cancel would save the edited records and notify.
    std::vector<std::string> rest = closeTwice(kCancel, kOk, before);
    EXPECT_TRUE(readWholeFile(config) == before) << "the file as it was";
    EXPECT_EQ(count(rest, "message 1420"), 0);

    // Two OKs save and notify once.
    rest = closeTwice(kOk, kOk, before);
    EXPECT_EQ(count(rest, "message 1420 0 0"), 1);
    EXPECT_EQ(count(rest, "configuration valid"), 1);
}

TEST_F(EditorEndToEnd, ASecondEditorBringsTheFirstToTheFrontAndEnds) {
    auto standin = startStandin();
    auto first = startEditor();
    ASSERT_TRUE(standin->waitFor("marked"));
    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);

    auto second = startEditor();
    EXPECT_EQ(second->waitExit(), 0);
    // The first one is still there and still answers.
    EXPECT_EQ(waitForSheet(), sheet);
    ASSERT_TRUE(platform->sendMessage(sheet, kCommandMessage, kCancel, 0));
    EXPECT_EQ(first->waitExit(), 0);
    // Only the first editor told the utility it was starting.
    EXPECT_EQ(count(standin->finish(), "message 1420 -1"), 0);
}

TEST_F(EditorEndToEnd, DeleteKeyOnTheCommandListsTabThenApplyAndCancel) {
    Configuration c;
    ASSERT_EQ(loadConfigurationFile(config, c).status, ReadResult::Status::Ok);
    for (const char* label : {"First", "Second", "Third"}) {
        ListItem item;
        item.label = label;
        c.lists.at(0).items.push_back(item);
    }
    ASSERT_TRUE(saveConfigurationFile(config, c));
    const std::optional<std::string> before = readWholeFile(config);
    ASSERT_TRUE(before);

    auto standin = std::make_unique<ChildProcess>(
        TARN_STANDIN, std::vector<std::string>{"--quit-at-eof", config});
    ASSERT_TRUE(standin->waitFor("ready"));
    auto editor = startEditor({"*CommandLists"});
    ASSERT_TRUE(standin->waitFor("message 1420 -1 0 to TarnwickMain"));
    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);

    // Alt+L puts the focus into the item list, End and Home select its first row, Delete
    // deletes it, Alt+Y is "Appl&y".
    ASSERT_TRUE(platform->sendMessage(sheet, kSysKeyDown, 'L', kAltBit));
    ASSERT_TRUE(platform->sendMessage(sheet, kKeyDown, kEnd, 0));
    ASSERT_TRUE(platform->sendMessage(sheet, kKeyDown, kHome, 0));
    ASSERT_TRUE(platform->sendMessage(sheet, kKeyDown, kDelete, 0));
    ASSERT_TRUE(platform->sendMessage(sheet, kSysKeyDown, 'Y', kAltBit));
    ASSERT_TRUE(standin->waitFor("message 1420 0 0 to TarnwickMain"));
    EXPECT_TRUE(standin->waitFor("configuration valid: 1 lists"));
    Configuration applied;
    ASSERT_EQ(loadConfigurationFile(config, applied).status, ReadResult::Status::Ok);
    ASSERT_EQ(applied.lists.at(0).items.size(), 2u);
    EXPECT_EQ(applied.lists[0].items[0].label, "Second");
    EXPECT_EQ(applied.lists[0].items[1].label, "Third");
    EXPECT_TRUE(std::filesystem::exists(dir.file("home.apply")));

    // Cancel puts the file from before the Apply back and tells the utility.
    ASSERT_TRUE(platform->sendMessage(sheet, kCommandMessage, kCancel, 0));
    EXPECT_EQ(editor->waitExit(), 0);
    EXPECT_TRUE(standin->waitFor("message 1420 0 0 to TarnwickMain"));
    EXPECT_EQ(readWholeFile(config), before);
    EXPECT_FALSE(std::filesystem::exists(dir.file("home.apply")));
}

TEST_F(EditorEndToEnd, TimersEditedOnTheTimersTabReachTheUtilityAsTheirMask) {
    auto standin = std::make_unique<ChildProcess>(
        TARN_STANDIN, std::vector<std::string>{"--quit-at-eof", config});
    ASSERT_TRUE(standin->waitFor("ready"));
    auto editor = startEditor({"*Timers"});
    ASSERT_TRUE(standin->waitFor("message 1420 -1 0 to TarnwickMain"));
    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);

    const auto key = keyTo(sheet);
    const auto alt = altKeyTo(sheet);
    // Alt+L puts the focus into the timer list, Down moves to the next timer; Alt+E is "&Edit",
    // whose dialog takes the keys once it is open: Alt+N its name, Alt+M its minute field,
    // Enter its OK. Then the list has the keys again.
    const auto edit = [&](const std::string& title, const std::vector<std::int64_t>& keys) {
        alt('E');
        ASSERT_TRUE(waitForWindow(title, true));
        for (std::int64_t k : keys) {
            k < 0 ? alt(static_cast<char>(-k)) : key(k);
        }
        key(kReturn);
        ASSERT_TRUE(waitForWindow(title, false));
    };
    alt('L');
    key(kEnd);
    key(kHome);
    key(kDown);
    edit("Edit timer b ", {-'M', '7'});
    key(kDown);
    key(kDown);
    edit("Edit timer d ", {-'N', 'X', -'M', '2'});
    key(kDown);
    edit("Edit timer e ", {-'N', 'Y'}); // the name alone does not mark the timer
    ASSERT_TRUE(platform->sendMessage(sheet, kCommandMessage, kOk, 0));
    EXPECT_EQ(editor->waitExit(), 0);
    EXPECT_TRUE(standin->waitFor("message 1420 10 0 to TarnwickMain"));

    Configuration saved;
    ASSERT_EQ(loadConfigurationFile(config, saved).status, ReadResult::Status::Ok);
    EXPECT_EQ(saved.timers[1].fixed.get(TimerRecord::currentValue), 7 * 60);
    EXPECT_EQ(saved.timers[3].fixed.get(TimerRecord::currentValue), 2 * 60);
    EXPECT_EQ(saved.timers[3].fixed.get(TimerRecord::name), "x");
    EXPECT_EQ(saved.timers[4].fixed.get(TimerRecord::currentValue), 0);
    EXPECT_EQ(saved.timers[4].fixed.get(TimerRecord::name), "y");
}

TEST_F(EditorEndToEnd, ASoundSetOnTheMediaTabReachesTheUtilityAndItsChangeTheFile) {
    const std::string store = dir.file("media-settings.ini");
    setenv("TARNWICK_MEDIA_STORE", store.c_str(), 1);
    const std::string sound = dir.file("sounds/shred it.wav");
    std::filesystem::create_directory(dir.file("sounds"));
    ASSERT_TRUE(writeFileAtomically(sound, silentWave()));
    answerFileChoosers({sound});
    auto standin = std::make_unique<ChildProcess>(
        TARN_STANDIN, std::vector<std::string>{"--quit-at-eof", config});
    ASSERT_TRUE(standin->waitFor("ready"));
    auto editor = startEditor({"*Media"});
    ASSERT_TRUE(standin->waitFor("message 1420 -1 0 to TarnwickMain"));
    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);
    const auto key = keyTo(sheet);
    const auto alt = altKeyTo(sheet);
    // Alt+L the list at its first row, Down twice "Tarnwick Chime", Alt+E "&Edit"; in Set media
    // file Alt+F the file, Tab twice "&Browse and test", which takes the answered file, Alt+H and
    // Down twice "Random", Enter OK.
    alt('L');
    key(kDown);
    key(kDown);
    alt('E');
    ASSERT_TRUE(waitForWindow("Set media file", true));
    alt('F');
    key(kTab);
    key(kTab);
    key(kSpace);
    alt('H');
    key(kDown);
    key(kDown);
    key(kReturn);
    ASSERT_TRUE(waitForWindow("Set media file", false));
    ASSERT_TRUE(platform->sendMessage(sheet, kCommandMessage, kOk, 0));
    EXPECT_EQ(editor->waitExit(), 0);
    EXPECT_TRUE(standin->waitFor("message 1420 0 0 to TarnwickMain"));

    ASSERT_TRUE(standin->writeLine("media"));
    EXPECT_EQ(
        standin->waitFor("media "),
        "media HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\Tarnwick Chime\\.Current @=" +
            sound);
    EXPECT_TRUE(standin->waitFor("media end"));
    Configuration saved;
    ASSERT_EQ(loadConfigurationFile(config, saved).status, ReadResult::Status::Ok);
    EXPECT_EQ(saved.sound.get(SoundInfo::changeMode(2)), 2);
    EXPECT_EQ(saved.sound.get(SoundInfo::changeWhen(2)), 0);
}

TEST_F(EditorEndToEnd, ExportAndImportFromTheSetupTab) {
    Configuration c;
    ASSERT_EQ(loadConfigurationFile(config, c).status, ReadResult::Status::Ok);
    for (const char* label : {"First", "Second"}) {
        ListItem item;
        item.label = label;
        item.commands[0].commandText = std::string("*Message ") + label;
        c.lists.at(0).items.push_back(item);
    }
    HotKeyRecord key;
    key.fixed.setUnsigned(HotKeyRecord::keyWord, 0x97);
    key.command.commandText = "*Menu Show Main";
    c.hotKeys.push_back(key);
    ASSERT_TRUE(saveConfigurationFile(config, c));
    const std::string text = dir.file("lists.txt");
    // The export is named without an extension; ".txt" is added to it.
    const std::string after = dir.file("after.txt");
    answerFileChoosers({dir.file("lists"), text, after});

    auto standin = std::make_unique<ChildProcess>(
        TARN_STANDIN, std::vector<std::string>{"--quit-at-eof", config});
    ASSERT_TRUE(standin->waitFor("ready"));
    auto running = startEditor({"*Setup"});
    ASSERT_TRUE(standin->waitFor("message 1420 -1 0 to TarnwickMain"));
    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);

    // Alt+E is "&Export as text".
    ASSERT_TRUE(platform->sendMessage(sheet, kSysKeyDown, 'E', kAltBit));
    const std::optional<std::string> exported = waitForFile(text);
    ASSERT_TRUE(exported);
    EXPECT_EQ(*exported, exportListsText(c));

    // Edited outside, as people do: one item relabelled and a list added at the end.
    std::string edited = *exported;
    const std::size_t second = edited.find("\"Second\"");
    ASSERT_NE(second, std::string::npos);
    edited.replace(second, 8, "\"Changed\"");
    Configuration expected = c;
    expected.lists[0].items[1].label = "Changed";
    CommandList& list = expected.lists.emplace_back();
    list.applySlotDefaults();
    list.fixed.set(CommandList::name, "Tools");
    ListItem& editor = list.items.emplace_back();
    editor.label = "Editor";
    editor.commands[0].commandText = "gedit";
    const std::string expectedText = exportListsText(expected);
    edited += expectedText.substr(expectedText.find("[Tools]"));
    ASSERT_TRUE(writeFileAtomically(text, edited));

    // Alt+I is "&Import from text". A second export shows what the editor holds now, and once
    // it is there the import is done; OK then saves it.
    ASSERT_TRUE(platform->sendMessage(sheet, kSysKeyDown, 'I', kAltBit));
    ASSERT_TRUE(platform->sendMessage(sheet, kSysKeyDown, 'E', kAltBit));
    const std::optional<std::string> reexported = waitForFile(after);
    ASSERT_TRUE(reexported);
    EXPECT_EQ(*reexported, expectedText);
    ASSERT_TRUE(platform->sendMessage(sheet, kCommandMessage, kOk, 0));
    EXPECT_EQ(running->waitExit(), 0);
    EXPECT_TRUE(standin->waitFor("configuration valid: 2 lists"));

    Configuration saved;
    ASSERT_EQ(loadConfigurationFile(config, saved).status, ReadResult::Status::Ok);
    ASSERT_EQ(saved.lists.size(), 2u);
    ASSERT_EQ(saved.lists[0].items.size(), 2u);
    EXPECT_EQ(saved.lists[0].items[0].label, "First");
    EXPECT_EQ(saved.lists[0].items[1].label, "Changed");
    EXPECT_EQ(saved.lists[0].items[1].commands[0].commandText, "*Message Second");
    EXPECT_EQ(saved.lists[1].fixed.get(CommandList::name), "Tools");
    ASSERT_EQ(saved.lists[1].items.size(), 1u);
    EXPECT_EQ(saved.lists[1].items[0].commands[0].commandText, "gedit");
    EXPECT_EQ(saved.hotKeys, c.hotKeys);
}

TEST_F(EditorEndToEnd, FileAnswersThatAnotherUserCouldWriteAreNotTaken) {
    answerFileChoosers({dir.file("lists")});
    ASSERT_EQ(::chmod(dir.file("answers").c_str(), 0622), 0);
    ChildProcess editor("/bin/sh", {"-c", "exec \"$0\" \"$1\" 2>&1", TARN_EDITOR, config});
    EXPECT_EQ(editor.waitFor("tarnconf:"),
              std::string("tarnconf: ") + FileAnswers::kVariable +
                  " is not used: it must belong to this user and be writable by no one else.");
    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);
    ASSERT_TRUE(platform->sendMessage(sheet, kCommandMessage, kCancel, 0));
    EXPECT_EQ(editor.waitExit(), 0);
}

// The tray icon capture with the stand-in playing the utility's library: the entry button arms
// the capture, the played click reaches the dialog, the test click goes to the icon's owner and
// the named entry is written. A message 1426 while nothing is armed changes nothing.
TEST_F(EditorEndToEnd, ATrayIconIsCapturedFromAPlayedClickAndNamed) {
    addTrayIconItem();
    const std::string infoFile = dir.file("!TarnInfo!.ini");

    auto standin = std::make_unique<ChildProcess>(
        TARN_STANDIN, std::vector<std::string>{"--quit-at-eof", config});
    ASSERT_TRUE(standin->waitFor("ready"));
    ASSERT_TRUE(standin->writeLine("tray-owner VolTray Volume Control"));
    ASSERT_TRUE(standin->waitFor("tray owner"));
    auto editor = startEditor({"*CommandLists", "*Main", "*0"});
    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);
    ASSERT_TRUE(waitForWindow("Edit list item", true));
    const auto key = keyTo(sheet);

    // Nothing armed yet: a 1426 from anyone is answered but not taken.
    ASSERT_TRUE(standin->writeLine("send-1426 1025 7 Edit list item"));
    ASSERT_TRUE(standin->waitFor("sent 1426 to Edit list item"));
    ASSERT_TRUE(standin->writeLine("tray-click 1025 7"));
    ASSERT_TRUE(standin->waitFor("tray click unwatched"));

    startTrayIconCapture(sheet);
    const std::optional<std::string> watch = standin->waitFor("tray watch for ");
    ASSERT_TRUE(watch);
    const WindowHandle dialog = std::stoull(watch->substr(std::string("tray watch for ").size()));
    EXPECT_EQ(dialog, [&] {
        for (const WindowInfo& w : platform->topLevelWindows()) {
            if (w.title == "Edit list item") {
                return w.handle;
            }
        }
        return kNoWindow;
    }()) << "the library is told to notify the dialog";

    // The click: the watch ends, 1426 goes to the dialog, which asks the library for the owner.
    ASSERT_TRUE(standin->writeLine("tray-click 1025 7"));
    EXPECT_TRUE(standin->waitFor("message 33026 0 0 to TarnwickMain"));
    EXPECT_TRUE(standin->waitFor("message 33027 0 0 to TarnwickMain"));
    // Enter is OK to "Success": the right click reaches the owner.
    key(kReturn);
    EXPECT_TRUE(standin->waitFor("message 1025 7 516 to VolTray \"Volume Control\""));
    EXPECT_TRUE(standin->waitFor("message 1025 7 517 to VolTray \"Volume Control\""));
    // Yes, the test worked; the name; OK.
    key(kReturn);
    ASSERT_TRUE(waitForWindow("Enter name for tray icon info", true));
    for (const char letter : {'V', 'O', 'L'}) {
        key(letter);
    }
    key(kReturn);
    const std::optional<std::string> written = waitForFile(infoFile);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, "[Tray Icons]\r\nvol=1025 7 Volume Control\xFEVolTray\r\n");

    // Taken once: the same message again, and a click, change nothing.
    ASSERT_TRUE(standin->writeLine("send-1426 1025 7 Edit list item"));
    ASSERT_TRUE(standin->waitFor("sent 1426 to Edit list item"));
    // Escape closes the item dialog, Cancel the sheet; the info file is not the configuration's
    // and stays.
    key(kEscape);
    ASSERT_TRUE(waitForWindow("Edit list item", false));
    ASSERT_TRUE(platform->sendMessage(sheet, kCommandMessage, kCancel, 0));
    EXPECT_EQ(editor->waitExit(), 0);
    const std::vector<std::string> rest = standin->finish();
    EXPECT_EQ(count(rest, "message 33027"), 0) << "no second capture";
    EXPECT_EQ(count(rest, "tray watch"), 0);
    EXPECT_EQ(readWholeFile(infoFile), written);
}

TEST_F(EditorEndToEnd, ATrayIconIsCapturedFromAUtilityStartedAfterTheEditor) {
    addTrayIconItem();

    auto first = std::make_unique<ChildProcess>(TARN_STANDIN,
                                                std::vector<std::string>{"--quit-at-eof", config});
    ASSERT_TRUE(first->waitFor("ready"));
    auto editor = startEditor({"*CommandLists", "*Main", "*0"});
    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);
    ASSERT_TRUE(waitForWindow("Edit list item", true));
    const auto key = keyTo(sheet);

    // The utility ends and starts again while the editor stays open.
    first->finish();
    auto again = std::make_unique<ChildProcess>(TARN_STANDIN,
                                                std::vector<std::string>{"--quit-at-eof", config});
    ASSERT_TRUE(again->waitFor("ready"));
    ASSERT_TRUE(again->writeLine("tray-owner VolTray Volume Control"));
    ASSERT_TRUE(again->waitFor("tray owner"));

    startTrayIconCapture(sheet);
    ASSERT_TRUE(again->waitFor("tray watch for ")) << "the new utility is asked to watch";
    ASSERT_TRUE(again->writeLine("tray-click 1025 7"));
    EXPECT_TRUE(again->waitFor("message 33027 0 0 to TarnwickMain"));
    key(kReturn);
    EXPECT_TRUE(again->waitFor("message 1025 7 516 to VolTray \"Volume Control\""));

    key(kEscape); // the question whether the test worked
    key(kEscape);
    ASSERT_TRUE(waitForWindow("Edit list item", false));
    ASSERT_TRUE(platform->sendMessage(sheet, kCommandMessage, kCancel, 0));
    EXPECT_EQ(editor->waitExit(), 0);
    again->finish();
}

TEST_F(EditorEndToEnd, AnEditorThatHangsHoldsUpANewOneOnlyBriefly) {
    ChildProcess standin(TARN_STANDIN, {"--quit-at-eof", "--hung-window",
                                        "Configure Windows Tarnwick - /x.tcf", config});
    ASSERT_TRUE(standin.waitFor("ready"));
    const auto start = std::chrono::steady_clock::now();
    auto editor = startEditor();
    ASSERT_TRUE(standin.waitFor("unanswered message 6 0 0 to TarnconfSheet"));
    const std::optional<std::string> gaveUp = standin.waitFor("sender gave up after");
    ASSERT_TRUE(gaveUp) << "still waiting after the stand-in's read limit";
    // The send time-out is 30 s; bringing a window to the front gives up after about 2 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << *gaveUp;
    // It now tells the user (a message box the test cannot press) and starts no sheet.
    EXPECT_EQ(editor->waitExit(1s), std::nullopt) << "it does not end silently";
    editor->kill();
    EXPECT_EQ(count(standin.finish(), "message 1420"), 0);
}

TEST_F(EditorEndToEnd, TheStandinNamesAnUnusableRuntimeFolderAndWhatIsWrong) {
    ASSERT_EQ(::chmod(runtime.c_str(), 0755), 0);
    // Through a shell, to see its standard error.
    ChildProcess standin("/bin/sh", {"-c", "exec \"$0\" \"$1\" 2>&1", TARN_STANDIN, config});
    EXPECT_EQ(standin.readLine(), "tarnwick-standin: the folder of the link cannot be used: it is "
                                  "open to other users (mode 0755; only its owner may use it).");
    EXPECT_EQ(standin.readLine(), "  " + runtime);
    EXPECT_EQ(standin.waitExit(), 1);
    ::chmod(runtime.c_str(), 0700);
}

} // namespace
} // namespace tarn
