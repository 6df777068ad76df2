// The entries of captured tray icons and the info file that keeps them.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "commands/TrayIconInfo.h"
#include "shared/AtomicFile.h"
#include "support/OrdinaryUser.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

TEST(TrayIconInfo, EntriesAreWrittenInTheirFormat) {
    TrayIconInfo info{1025, 7, "Volume Control", "VolTray", false};
    EXPECT_EQ(info.format(), "1025 7 Volume Control\xFEVolTray");
    info.childOwner = true;
    EXPECT_EQ(info.format(), "1025 7 Volume Control\xFEVolTray\xF7");
    // Both numbers as unsigned decimals, the largest included.
    info = {4294967295u, 4294967295u, "\xF8mixer", "", false};
    EXPECT_EQ(info.format(), "4294967295 4294967295 \xF8mixer\xFE");
}

TEST(TrayIconInfo, CaptionsAndClassesLoseWhatWouldBreakTheEntryOrItsLine) {
    EXPECT_EQ(TrayIconInfo::cleanWindowText("Caf\xE9\r\n[1]\t=\x7F\x01 ok"), "Caf\xE9[1]= ok");
    EXPECT_EQ(TrayIconInfo::cleanWindowText("a\xFE"
                                            "b\xF7"
                                            "c\xF8"
                                            "d\xF9"),
              "abcd\xF9");
    struct Case {
        const char* path;
        const char* caption;
    };
    for (const Case& c :
         {Case{"/usr/bin/pavucontrol", "\xF8pavucontrol"},
          Case{"C:\\Program Files\\Mixer\\mix.exe", "\xF8mix"}, Case{"/opt/a.b/run", "\xF8run"},
          Case{"archive.tar.gz", "\xF8"
                                 "archive.tar"},
          Case{"/opt/odd\xFEname\n", "\xF8oddname"}, Case{"", "\xF8"}}) {
        EXPECT_EQ(TrayIconInfo::programCaption(c.path), c.caption) << c.path;
    }
}

TEST(TrayIconInfoFile, NamesThatCannotBeKeysAreRefused) {
    struct Case {
        const char* name;
        bool refused;
    };
    for (const Case& c :
         {Case{"Volume", false}, Case{"  Net work  ", false}, Case{"a;b", false},
          Case{"Caf\xE9", false}, Case{"a=b", true}, Case{"[x", true}, Case{"x]", true},
          Case{";comment", true}, Case{"  ;comment", true}, Case{"tab\tname", true},
          Case{"line\nbreak", true}, Case{"del\x7F", true}}) {
        EXPECT_EQ(TrayIconInfoFile::nameProblem(c.name).has_value(), c.refused) << c.name;
    }
    EXPECT_EQ(*TrayIconInfoFile::nameProblem("a=b"), TrayIconInfoFile::kBadNameMessage);
}

class InfoFileTest : public ::testing::Test {
protected:
    std::string contents() { return readWholeFile(path).value_or("(none)"); }
    void put(const std::string& text) { ASSERT_TRUE(writeFileAtomically(path, text)); }

    test::TempDir dir;
    std::string path = dir.file("!TarnInfo!.ini");
};

TEST_F(InfoFileTest, ANewFileGetsTheSectionAndTheEntriesReadBack) {
    EXPECT_TRUE(TrayIconInfoFile::names(path).empty());
    ASSERT_TRUE(TrayIconInfoFile::write(path, "Volume", "1025 7 Volume\xFEVolTray"));
    ASSERT_TRUE(TrayIconInfoFile::write(path, " Net ", "1030 1 \xF8nm-applet\xFENm\xF7"));
    EXPECT_EQ(contents(), "[Tray Icons]\r\nVolume=1025 7 Volume\xFEVolTray\r\n"
                          "Net=1030 1 \xF8nm-applet\xFENm\xF7\r\n");
    EXPECT_EQ(TrayIconInfoFile::names(path), (std::vector<std::string>{"Volume", "Net"}));
    EXPECT_EQ(TrayIconInfoFile::value(path, "net"), "1030 1 \xF8nm-applet\xFENm\xF7");
    EXPECT_EQ(TrayIconInfoFile::value(path, "Clock"), std::nullopt);

    // A name in another letter case is the same name: its line takes the new value.
    ASSERT_TRUE(TrayIconInfoFile::write(path, "VOLUME", "1026 2 Volume\xFEVolTray"));
    EXPECT_EQ(contents(), "[Tray Icons]\r\nVOLUME=1026 2 Volume\xFEVolTray\r\n"
                          "Net=1030 1 \xF8nm-applet\xFENm\xF7\r\n");
    ASSERT_TRUE(TrayIconInfoFile::remove(path, "volume"));
    EXPECT_EQ(contents(), "[Tray Icons]\r\nNet=1030 1 \xF8nm-applet\xFENm\xF7\r\n");
    EXPECT_TRUE(TrayIconInfoFile::remove(path, "Clock")) << "not there: nothing to do";
    EXPECT_FALSE(TrayIconInfoFile::write(path, "a=b", "1 2 x\xFEy")) << "never as a key";
    EXPECT_FALSE(TrayIconInfoFile::write(path, "  ", "1 2 x\xFEy"));
}

TEST_F(InfoFileTest, TheUtilitysOtherLinesStayAsTheyAre) {
    const std::string before = "; the utility's own notes\n"
                               "[Desktop]\n"
                               "Volume=not a tray icon\n"
                               "\n"
                               "[tray icons]\n"
                               "  Clock = 1024 1 Clock\xFE"
                               "Clk  \n"
                               "; a comment in the section\n"
                               "Volume=1025 7 Old\xFEVolTray\n"
                               "Volume=a second line of the same name\n"
                               "\n"
                               "[Other]\n"
                               "x=1";
    put(before);
    EXPECT_EQ(TrayIconInfoFile::names(path),
              (std::vector<std::string>{"Clock", "Volume", "Volume"}));
    EXPECT_EQ(TrayIconInfoFile::value(path, "clock"), "1024 1 Clock\xFE"
                                                      "Clk");
    EXPECT_EQ(TrayIconInfoFile::value(path, "Volume"), "1025 7 Old\xFEVolTray");

    ASSERT_TRUE(TrayIconInfoFile::write(path, "Volume", "1025 8 New\xFEVolTray"));
    ASSERT_TRUE(TrayIconInfoFile::write(path, "Mixer", "1027 1 Mixer\xFEMix"));
    EXPECT_EQ(contents(), "; the utility's own notes\n"
                          "[Desktop]\n"
                          "Volume=not a tray icon\n"
                          "\n"
                          "[tray icons]\n"
                          "  Clock = 1024 1 Clock\xFE"
                          "Clk  \n"
                          "; a comment in the section\n"
                          "Volume=1025 8 New\xFEVolTray\n"
                          "Mixer=1027 1 Mixer\xFEMix\n"
                          "\n"
                          "[Other]\n"
                          "x=1");
    ASSERT_TRUE(TrayIconInfoFile::remove(path, "clock"));
    EXPECT_EQ(TrayIconInfoFile::names(path), (std::vector<std::string>{"Volume", "Mixer"}));
    EXPECT_NE(contents().find("[Desktop]\nVolume=not a tray icon\n"), std::string::npos);

    // Without the section, it is added at the end, after a line break the file lacked.
    put("[Other]\r\nx=1");
    ASSERT_TRUE(TrayIconInfoFile::write(path, "Volume", "1025 7 V\xFEW"));
    EXPECT_EQ(contents(), "[Other]\r\nx=1\r\n[Tray Icons]\r\nVolume=1025 7 V\xFEW\r\n");
}

TEST_F(InfoFileTest, AFileThatCannotBeReadIsNeverReplaced) {
    put("[Tray Icons]\r\nVolume=1025 7 V\xFEW\r\n");
    const test::OrdinaryUser user;
    user.own(dir.path().string());
    user.own(path);
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0); // the user may write it, but not read it
    const std::optional<int> result = user.run([this] {
        return (TrayIconInfoFile::names(path).empty() ? 0 : 1) |
               (TrayIconInfoFile::write(path, "Net", "1 2 x\xFEy") ? 2 : 0) |
               (TrayIconInfoFile::remove(path, "Volume") ? 4 : 0);
    });
    ASSERT_TRUE(result) << "cannot run as an ordinary user";
    EXPECT_EQ(*result, 0);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(contents(), "[Tray Icons]\r\nVolume=1025 7 V\xFEW\r\n");
}

} // namespace
} // namespace tarn
