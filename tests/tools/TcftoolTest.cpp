/*
 * Tests the built tcftool as a separate process: runTool() starts it with posix_spawn(), waits for
 * it and returns its exit status with the text of both output streams. Inputs are made in the test
 * process with the configuration library or as raw bytes, so what the tool writes can be compared
 * with bytes the library serializes. The tests cover the new, check, rewrite and dump commands,
 * older file formats, damaged or unreachable files, and the arguments. Each test has its own
 * temporary folder, and within it each run replaces the captured output of the run before.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "config/ConfigFile.h"
#include "config/ConfigFormat.h"
#include "config/ConfigWriter.h"
#include "shared/AnsiCodec.h"
#include "shared/AtomicFile.h"
#include "support/TempDir.h"

// The child gets this process's environment through it. The declaration stands outside the
// namespace because it names the C library's global variable.
extern char** environ;

namespace tarn {
namespace {

// The -1 remains when the tool could not be started, so such a run matches none of the statuses
// the tests expect.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built tcftool with the arguments, in the folder `cwd` when one is given; its
// standard output and error are caught in files of `dir`.
ToolRun runTool(const test::TempDir& dir, const std::vector<std::string>& args,
                const std::string& cwd = {}) {
    // The names are the same for every run in a folder, so the files are read into the result
    // before the function returns.
    const std::string outPath = dir.file("tool.stdout");
    const std::string errPath = dir.file("tool.stderr");
    std::vector<std::string> storage{TCFTOOL_PATH};
    storage.insert(storage.end(), args.begin(), args.end());
    // The pointers lead into the strings of `storage`, which therefore must be complete before
    // this loop and stay unchanged until the process has been started.
    std::vector<char*> argv;
    for (std::string& s : storage) {
        argv.push_back(s.data());
    }
    // The argument array has no length of its own; the null pointer marks its end.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With an empty input the tool cannot hang waiting for a terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!cwd.empty()) {
        // File actions run in the order they were added, so the output files are opened before the
        // folder changes. Only the child changes folder; the test process stays where it is.
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    }
    pid_t pid = -1;
    // The path is used as given, without a search in PATH. The result is an error number, not -1
    // with errno.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    ToolRun run;
    if (spawned != 0) {
        // ADD_FAILURE records the failure without returning, which suits a function that has to
        // return a value.
        ADD_FAILURE() << "cannot start " << TCFTOOL_PATH;
        return run;
    }
    int status = 0;
    // A wait that a signal interrupts is started again, since the child's status has not been
    // collected yet.
    while (waitpid(pid, &status, 0) < 0) {
    }
    // An end by signal is shown the way shells show it: signal 11 gives 128 + 11 = 139, which
    // cannot be mistaken for the tool's own small codes.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readWholeFile(outPath).value_or("");
    run.err = readWholeFile(errPath).value_or("");
    return run;
}

// Records a failure with the path when the file cannot be read, so that an unreadable file does
// not pass silently as an empty one.
std::string contents(const std::string& path) {
    std::optional<std::string> data = readWholeFile(path);
    EXPECT_TRUE(data.has_value()) << path;
    return data.value_or("");
}

void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A configuration with content in every kind of record, built through the core.
Configuration sampleConfiguration() {
    Configuration c = Configuration::defaults();
    CommandList& bar = c.lists.emplace_back();
    bar.applySlotDefaults();
    // The literal is split because a hex escape takes in all hex digits that follow: "\xFEbar"
    // would read "ba" as part of the number.
    bar.fixed.set(CommandList::name, "Main\xFE"
                                     "bar");
    bar.fixed.setUnsigned(CommandList::flagsA,
                          CommandList::kSlotDefaultFlagsA | CommandList::kShowAsBar);
    bar.fixed.set(CommandList::barLeft, 0.25f);
    bar.backgroundBitmap = "C:\\bitmaps\\bar.bmp";
    for (int i = 0; i < 3; ++i) {
        ListItem& item = bar.items.emplace_back();
        // Gives the widths -40, -39 and -38, so that a dump with items in the wrong order is
        // noticed.
        item.fixed.set(ListItem::width, -40 + i);
        item.label = "Item " + std::to_string(i);
        item.commands[ListItem::Left].commandText = "C:\\Program Files\\run.exe\xFE/x";
    }
    // Split for the same reason as the name above. The byte 80 is the euro sign in the Windows
    // code page, which the dump tests expect as U+20AC.
    bar.items[0].label = "a\xFE"
                         "b\x80";
    // Do not use `bar` after this line: adding a list can move the earlier ones and leave the
    // reference dangling.
    CommandList& menu = c.lists.emplace_back();
    menu.applySlotDefaults();
    menu.fixed.set(CommandList::name, "Menu");

    for (std::uint32_t key : {0x141u, 0x270u, 0x2041u}) {
        HotKeyRecord& hk = c.hotKeys.emplace_back();
        hk.fixed.setUnsigned(HotKeyRecord::keyWord, key);
        hk.command.commandText = "*Menu Main";
    }
    ScheduleRecord& entry = c.schedules.emplace_back();
    entry.fixed.setUnsigned(ScheduleRecord::interval, 3);
    // The value needs more than 32 bits, so a time cut to half its width would show in the dump.
    entry.setNextTime(0x01DA000000000000ull);
    entry.command.commandText = "*Message hello";
    c.timers[1].fixed.set(TimerRecord::name, "tea");
    c.strings[ConfigStrings::lastListName] = "Menu";
    c.desktops[0].name = "Work";
    c.customColors.setUnsigned(CustomColors::colour(3), 0x00FF8040);
    return c;
}

TEST(TcftoolTest, NewWritesAFileThatChecksAsValid) {
    test::TempDir dir;
    const std::string path = dir.file("new.tcf");
    ToolRun made = runTool(dir, {"new", path});
    EXPECT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(made.err, "");

    std::string expected;
    // The library's own serialization is the reference, so the tool may add or change nothing when
    // it writes the defaults.
    ASSERT_TRUE(serializeConfiguration(Configuration::defaults(), expected));
    EXPECT_EQ(contents(path), expected);

    ToolRun checked = runTool(dir, {"check", path});
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    EXPECT_EQ(checked.out, "Valid configuration file, format version 3, lists 0, items 0, "
                           "hot keys 0, schedule entries 0\n");
    EXPECT_EQ(checked.err, "");
}

TEST(TcftoolTest, CheckCountsTheRecords) {
    test::TempDir dir;
    const std::string path = dir.file("sample.tcf");
    ASSERT_TRUE(saveConfigurationFile(path, sampleConfiguration()));
    ToolRun checked = runTool(dir, {"check", path});
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    // Both lists count, but the three items are all in the first; the second is empty.
    EXPECT_EQ(checked.out, "Valid configuration file, format version 3, lists 2, items 3, "
                           "hot keys 3, schedule entries 1\n");
}

TEST(TcftoolTest, RewriteOfACurrentFileIsIdentical) {
    test::TempDir dir;
    const std::string fresh = dir.file("fresh.tcf");
    const std::string copy = dir.file("copy.tcf");
    ASSERT_EQ(runTool(dir, {"new", fresh}).exitCode, 0);
    ToolRun rewritten = runTool(dir, {"rewrite", fresh, copy});
    EXPECT_EQ(rewritten.exitCode, 0) << rewritten.err;
    EXPECT_EQ(contents(copy), contents(fresh));

    const std::string sample = dir.file("sample.tcf");
    const std::string sampleCopy = dir.file("sample-copy.tcf");
    ASSERT_TRUE(saveConfigurationFile(sample, sampleConfiguration()));
    EXPECT_EQ(runTool(dir, {"rewrite", sample, sampleCopy}).exitCode, 0);
    EXPECT_EQ(contents(sampleCopy), contents(sample));

    // In place as well.
    EXPECT_EQ(runTool(dir, {"rewrite", sample, sample}).exitCode, 0);
    // The original has just been overwritten, so the copy made before serves as the reference.
    EXPECT_EQ(contents(sample), contents(sampleCopy));
}

// Older formats, made from a current image: version 1 has no desktop section, version 2 has
// it right after the GlobalSettings block and its cookie.
std::string withVersion(std::string image, std::uint8_t version) {
    // The version is the single byte at offset 4. The image is passed by value, so the caller's
    // stays as it is.
    image[4] = static_cast<char>(version);
    return image;
}

// Gives the length of the desktop section in a written file, so that the section can be cut out of
// an image. It must follow the layout the writer uses, or the cuts below fall in the wrong place.
std::size_t desktopSectionSize(const Configuration& c) {
    std::size_t size = 0;
    for (const VirtualDesktop& d : c.desktops) {
        // Each desktop takes 4 bytes, three fields of 4 bytes, its three texts and 3 bytes more.
        // With empty texts that is 4 + 12 + 0 + 3 = 19; with the name "Work" and the other two
        // empty it is 23.
        size += 4 + 3 * 4 + d.name.size() + d.initialList.size() + d.wallpaper.size() + 3;
    }
    return size;
}

TEST(TcftoolTest, RewriteBringsOlderFilesToTheCurrentFormat) {
    test::TempDir dir;
    const Configuration config = sampleConfiguration();
    std::string current;
    ASSERT_TRUE(serializeConfiguration(config, current));
    const std::size_t desktops = desktopSectionSize(config);
    // The offset just past the GlobalSettings block and the 4 bytes of its cookie, where version 2
    // keeps the desktops.
    const std::size_t afterGlobal = kConfigHeaderSize + 4 + GlobalSettings::kSize + 4;
    // In the current format the desktops are the last thing in the file, so the section is its
    // tail and the body is everything before it.
    const std::string section = current.substr(current.size() - desktops);
    const std::string body = current.substr(0, current.size() - desktops);

    // Version 1: the desktops are lost, so compare with a current file without them.
    Configuration noDesktops = config;
    for (VirtualDesktop& d : noDesktops.desktops) {
        d = VirtualDesktop{};
    }
    std::string currentNoDesktops;
    ASSERT_TRUE(serializeConfiguration(noDesktops, currentNoDesktops));
    const std::string v1 = dir.file("v1.tcf");
    writeBytes(v1, withVersion(body, 1));
    ToolRun checked = runTool(dir, {"check", v1});
    EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
    // The check accepts the older file and names the version stored in it, not the current one.
    EXPECT_NE(checked.out.find("format version 1,"), std::string::npos) << checked.out;
    EXPECT_EQ(runTool(dir, {"rewrite", v1, dir.file("v1-now.tcf")}).exitCode, 0);
    EXPECT_EQ(contents(dir.file("v1-now.tcf")), currentNoDesktops);

    // Version 2: the desktops move to the end.
    const std::string v2 = dir.file("v2.tcf");
    writeBytes(v2,
               withVersion(body.substr(0, afterGlobal) + section + body.substr(afterGlobal), 2));
    EXPECT_EQ(runTool(dir, {"check", v2}).exitCode, 0);
    EXPECT_EQ(runTool(dir, {"rewrite", v2, dir.file("v2-now.tcf")}).exitCode, 0);
    // The result equals the image that the version 2 file was cut from, so the move loses no data
    // and also brings the version byte up to date.
    EXPECT_EQ(contents(dir.file("v2-now.tcf")), current);
}

TEST(TcftoolTest, ADamagedFileGivesItsTagAndExitOne) {
    test::TempDir dir;
    const std::string damaged = dir.file("damaged.tcf");
    // The file ends after three bytes, before the version byte at offset 4. The length is passed
    // so that the size does not depend on a terminator.
    writeBytes(damaged, std::string("\x40\xA2\x74", 3));

    ToolRun checked = runTool(dir, {"check", damaged});
    EXPECT_EQ(checked.exitCode, 1);
    // For the check command the verdict on a damaged file is its result, so it goes to standard
    // output and standard error stays empty.
    EXPECT_EQ(checked.out, "Invalid configuration file cookie 0\n");
    EXPECT_EQ(checked.err, "");

    // Where the result is something else, the message is an error.
    ToolRun dumped = runTool(dir, {"dump", damaged});
    EXPECT_EQ(dumped.exitCode, 1);
    EXPECT_EQ(dumped.out, "");
    EXPECT_EQ(dumped.err, "Invalid configuration file cookie 0\n");
    EXPECT_EQ(runTool(dir, {"dump", "--json", damaged}).exitCode, 1);

    const std::string out = dir.file("out.tcf");
    ToolRun rewritten = runTool(dir, {"rewrite", damaged, out});
    EXPECT_EQ(rewritten.exitCode, 1);
    EXPECT_EQ(rewritten.err, "Invalid configuration file cookie 0\n");
    // The input is judged before the output is created, so a failed rewrite leaves no file behind.
    EXPECT_FALSE(fileExists(out));

    // An existing output file is left as it was.
    writeBytes(out, "keep");
    EXPECT_EQ(runTool(dir, {"rewrite", damaged, out}).exitCode, 1);
    EXPECT_EQ(contents(out), "keep");
}

TEST(TcftoolTest, DamageLaterInTheFileGivesTheReadersTag) {
    test::TempDir dir;
    std::string image;
    ASSERT_TRUE(serializeConfiguration(sampleConfiguration(), image));
    // Flipping one bit is sure to change the byte whatever its value. The tag in the message tells
    // which cookie failed, here the one behind the global settings and not the first.
    image[kConfigHeaderSize + 4 + GlobalSettings::kSize] ^= 0x01; // the cookie after it
    const std::string path = dir.file("cookie1c.tcf");
    writeBytes(path, image);
    ToolRun checked = runTool(dir, {"check", path});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_EQ(checked.out, "Invalid configuration file cookie 1c\n");
}

TEST(TcftoolTest, AFileThatCannotBeReadGivesExitOne) {
    test::TempDir dir;
    const std::string missing = dir.file("missing.tcf");
    for (const char* sub : {"check", "dump"}) {
        // Unlike a damaged file, a file that cannot be read is an error for check too, so standard
        // output stays empty for both commands.
        ToolRun run = runTool(dir, {sub, missing});
        EXPECT_EQ(run.exitCode, 1) << sub;
        EXPECT_EQ(run.out, "") << sub;
        EXPECT_EQ(run.err,
                  "Cannot read configuration file: " + missing + ": No such file or directory\n")
            << sub;
    }
    // A folder can exist and still not be read as a file; only the exit status is checked, not the
    // wording.
    ToolRun folder = runTool(dir, {"check", dir.path().string()});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_EQ(runTool(dir, {"rewrite", missing, dir.file("out.tcf")}).exitCode, 1);
    EXPECT_FALSE(fileExists(dir.file("out.tcf")));
}

TEST(TcftoolTest, AFileThatCannotBeWrittenGivesExitOne) {
    test::TempDir dir;
    const std::string nowhere = dir.file("no-such-folder/new.tcf");
    ToolRun made = runTool(dir, {"new", nowhere});
    EXPECT_EQ(made.exitCode, 1);
    EXPECT_EQ(made.err,
              "Cannot write configuration file: " + nowhere + ": No such file or directory\n");

    const std::string good = dir.file("good.tcf");
    ASSERT_EQ(runTool(dir, {"new", good}).exitCode, 0);
    ToolRun rewritten = runTool(dir, {"rewrite", good, nowhere});
    EXPECT_EQ(rewritten.exitCode, 1);
    EXPECT_EQ(rewritten.err,
              "Cannot write configuration file: " + nowhere + ": No such file or directory\n");
}

// Under a file size limit (ulimit -f) the write fails with EFBIG instead of the signal ending
// the tool part-way; it is reported like any failed write and the old file stays whole.
TEST(TcftoolTest, AFileSizeLimitIsAWriteErrorLikeAnyOther) {
    test::TempDir dir;
    const std::string good = dir.file("good.tcf");
    ASSERT_TRUE(saveConfigurationFile(good, sampleConfiguration()));
    const std::string out = dir.file("out.tcf");
    writeBytes(out, "old");

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    rlimit limited = before;
    limited.rlim_cur = 1024; // the tool's own messages still fit
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The child takes over the limit when it is started. It holds for each file the child writes,
    // the captured output included, but reading the larger input is not affected.
    const ToolRun run = runTool(dir, {"rewrite", good, out});
    // Restored before any result is checked, so that neither a failed check nor a later test runs
    // under the limit.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Cannot write configuration file: " + out + ": File too large\n");
    EXPECT_EQ(contents(out), "old");
    // The file being written under a temporary name must have been removed again when the write
    // failed.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".out.tcf.save-"), std::string::npos);
    }
}

TEST(TcftoolTest, DumpJsonHasEveryRecord) {
    test::TempDir dir;
    const std::string path = dir.file("sample.tcf");
    ASSERT_TRUE(saveConfigurationFile(path, sampleConfiguration()));
    ToolRun dumped = runTool(dir, {"dump", "--json", path});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
    EXPECT_EQ(dumped.err, "");

    const nlohmann::json doc = nlohmann::json::parse(dumped.out);
    EXPECT_EQ(doc["header"]["version"], 3);
    EXPECT_EQ(doc["header"]["listSize"], 160);
    ASSERT_EQ(doc["lists"].size(), 2u);
    EXPECT_EQ(doc["hotKeys"].size(), 3u);
    EXPECT_EQ(doc["schedules"].size(), 1u);
    EXPECT_EQ(doc["timers"].size(), 26u);
    EXPECT_EQ(doc["desktops"].size(), 9u);
    EXPECT_EQ(doc["strings"].size(), 21u);
    EXPECT_EQ(doc["taskInfo"]["listCount"], 2);
    EXPECT_EQ(doc["alarmInfo"]["hotKeyCount"], 3);

    const nlohmann::json& bar = doc["lists"][0];
    // The file's byte FE is shown as the character U+00FE, so the JSON text is valid UTF-8.
    EXPECT_EQ(bar["name"], "Main\u00FE"
                           "bar");
    EXPECT_EQ(bar["flagsA"], 0x10088);
    EXPECT_EQ(bar["barLeft"], 0.25);
    EXPECT_EQ(bar["backgroundBitmap"], "C:\\bitmaps\\bar.bmp");
    ASSERT_EQ(bar["items"].size(), 3u);
    EXPECT_EQ(bar["items"][0]["label"], "a\u00FE"
                                        "b\u20AC");
    // The loop set -40 + 1 for this item; the sign has to survive the dump.
    EXPECT_EQ(bar["items"][1]["width"], -39);
    EXPECT_EQ(bar["items"][0]["commands"]["left"]["commandText"],
              "C:\\Program Files\\run.exe\u00FE/x");
    // A command that was never filled in is marked as none, so it can be told from one with an
    // empty text.
    EXPECT_EQ(bar["items"][0]["commands"]["middle"]["none"], true);
    EXPECT_EQ(doc["lists"][1]["items"].size(), 0u);

    // Raw bytes as the file stores them: the item count at offset 56 of the list.
    const std::string listRaw = bar["raw"];
    // The raw field writes two hex digits for each byte.
    ASSERT_EQ(listRaw.size(), 2 * CommandList::kFixedSize);
    // Byte 56 starts at character 112, and 8 characters are 4 bytes. 03 00 00 00 is 3 with the
    // lowest byte first, the number of items in this list.
    EXPECT_EQ(listRaw.substr(2 * 56, 8), "03000000");
    EXPECT_EQ(doc["globalSettings"]["raw"].get<std::string>().size(), 2 * GlobalSettings::kSize);
    EXPECT_EQ(doc["globalSettings"]["commandSeparator"], "<");
    EXPECT_EQ(doc["globalSettings"]["clipboardChar"], "\x01");
    EXPECT_EQ(doc["globalSettings"]["configHoldTime"], 1000);
    EXPECT_EQ(doc["globalSettings"]["toolTipFont"]["faceName"], "");
    EXPECT_EQ(doc["taskInfo"]["textColour"], 0x7F000000);
    // The first four bytes, lowest first, are 2, the same value as the listCount checked above.
    EXPECT_EQ(doc["taskInfo"]["raw"].get<std::string>().substr(0, 8), "02000000");
    EXPECT_EQ(doc["customColours"]["colours"][3], 0x00FF8040);
    EXPECT_EQ(doc["sound"]["rows"].size(), 22u);

    EXPECT_EQ(doc["hotKeys"][2]["keyWord"], 0x2041);
    EXPECT_EQ(doc["schedules"][0]["nextTime"], 0x01DA000000000000ull);
    EXPECT_EQ(doc["schedules"][0]["command"]["commandText"], "*Message hello");
    // Timers are lettered from a, so index 1 is b and the 26 timers reach z.
    EXPECT_EQ(doc["timers"][1]["letter"], "b");
    EXPECT_EQ(doc["timers"][1]["name"], "tea");
    EXPECT_EQ(doc["timers"][1]["raw"].get<std::string>().size(), 2 * TimerRecord::kFixedSize);
    EXPECT_EQ(doc["strings"]["lastListName"], "Menu");
    EXPECT_EQ(doc["desktops"][0]["name"], "Work");
}

TEST(TcftoolTest, DumpJsonLosesNoByteOfTheTexts) {
    test::TempDir dir;
    Configuration c = Configuration::defaults();
    std::string everyByte;
    // Starts at 1 because a zero byte would end a text. The 255 bytes are shared out: 1 to 200 go
    // into the label and the other 55, 201 to 255, into the tool tip.
    for (int b = 1; b < 256; ++b) {
        everyByte.push_back(static_cast<char>(b));
    }
    CommandList& list = c.lists.emplace_back();
    list.applySlotDefaults();
    // JSON has no number for NaN, so the dump is expected to write the word as a string instead.
    list.fixed.set(CommandList::barTop, std::numeric_limits<float>::quiet_NaN());
    ListItem& item = list.items.emplace_back();
    item.label = everyByte.substr(0, 200);
    item.toolTip = everyByte.substr(200);
    const std::string path = dir.file("bytes.tcf");
    ASSERT_TRUE(saveConfigurationFile(path, c));

    ToolRun dumped = runTool(dir, {"dump", "--json", path});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
    const nlohmann::json doc = nlohmann::json::parse(dumped.out);
    const nlohmann::json& shown = doc["lists"][0]["items"][0];
    // Converting back gives the same bytes only if the dump turned each byte into a character of
    // its own; two bytes shown alike would fail here.
    EXPECT_EQ(utf8ToAnsi(shown["label"].get<std::string>()), everyByte.substr(0, 200));
    EXPECT_EQ(utf8ToAnsi(shown["toolTip"].get<std::string>()), everyByte.substr(200));
    EXPECT_EQ(doc["lists"][0]["barTop"], "nan");

    ToolRun text = runTool(dir, {"dump", path});
    EXPECT_EQ(text.exitCode, 0);
    // The text form writes control bytes as escapes, so the output stays readable where JSON has
    // its own escapes.
    EXPECT_NE(text.out.find("label: \"\\x01\\x02"), std::string::npos);
    EXPECT_NE(text.out.find("barTop: nan\n"), std::string::npos);
}

TEST(TcftoolTest, DumpTextShowsTheRecords) {
    test::TempDir dir;
    const std::string path = dir.file("sample.tcf");
    ASSERT_TRUE(saveConfigurationFile(path, sampleConfiguration()));
    ToolRun dumped = runTool(dir, {"dump", path});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
    // Each piece is searched for on its own, so the order of the records is not checked, but the
    // indentation and line ends inside a piece are.
    for (const char* expected : {
             "header:\n  version: 3\n",
             "  commandSeparator: \"<\"\n",
             "  clipboardChar: \"\\x01\"\n",
             "  textColour: 0x7F000000\n",
             "    name: \"Main\u00FE"
             "bar\"\n",
             "        label: \"a\u00FE"
             "b\u20AC\"\n",
             "    barLeft: 0.25\n",
             "        width: -40\n",
             "    nextTimeText: \"",
             "  lastListName: \"Menu\"\n",
             "    raw (160 bytes):\n      0000  08 00 01 00",
         }) {
        EXPECT_NE(dumped.out.find(expected), std::string::npos) << expected;
    }
}

TEST(TcftoolTest, UsageErrorsGiveExitTwo) {
    test::TempDir dir;
    const std::string path = dir.file("a.tcf");
    // None of these names a file that exists. A status of 2 and not 1 therefore shows that wrong
    // arguments are found before any file is opened.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate", path},
        {"check"},
        {"check", path, path},
        {"rewrite", path},
        {"new"},
        {"check", "--json", path},
        {"dump", "--xml", path},
        {"--json"},
    };
    for (const auto& args : cases) {
        ToolRun run = runTool(dir, args);
        std::string shown;
        for (const std::string& a : args) {
            shown += a + ' ';
        }
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_NE(run.err.find("Usage: tcftool"), std::string::npos) << shown;
    }
    // No rejected command may have created the file it was given.
    EXPECT_FALSE(fileExists(path));
}

TEST(TcftoolTest, HelpGoesToStandardOutput) {
    test::TempDir dir;
    // Help asked for after a command counts as help and not as a missing file argument, so the
    // status is 0 and standard error stays empty.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"dump", "--help"}}) {
        ToolRun run = runTool(dir, args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.out.find("Usage: tcftool"), std::string::npos);
        EXPECT_NE(run.out.find("rewrite IN OUT"), std::string::npos);
        EXPECT_EQ(run.err, "");
    }
}

TEST(TcftoolTest, DoubleDashEndsTheOptions) {
    test::TempDir dir;
    const std::string here = dir.path().string();
    // The tool runs in the temporary folder so that the bare name can be used; a full path would
    // start with a slash and never look like an option.
    ToolRun made = runTool(dir, {"new", "--", "-odd.tcf"}, here);
    EXPECT_EQ(made.exitCode, 0) << made.err;
    EXPECT_TRUE(fileExists(dir.file("-odd.tcf")));
    EXPECT_EQ(runTool(dir, {"check", "--", "-odd.tcf"}, here).exitCode, 0);
    // Without the "--" it is an unknown option.
    EXPECT_EQ(runTool(dir, {"check", "-odd.tcf"}, here).exitCode, 2);
}

} // namespace
} // namespace tarn
