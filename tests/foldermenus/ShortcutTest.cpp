/*
 * Checks how Windows shortcuts and desktop entries are turned into a target, arguments, a work
 * folder, a description and an icon. The ShellLink tests build shortcut bytes from a
 * ShellLinkParts, parse them, and then damage or cut the same bytes to see that the parser refuses
 * them or keeps within them. The tests of readShortcut and readShortcutIcon put such bytes, or
 * desktop entries, into a FakePlatform and read them back by path. The rules for joining arguments
 * are tested on their own in between, since desktop entries rely on them.
 */
#include "foldermenus/Shortcut.h"
#include "foldermenus/ShellLink.h"
#include "foldermenus/ShellLinkBuilder.h"
#include "platform/FakePlatform.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

using test::ShellLinkBuilder;
using test::ShellLinkParts;

// A sample with each text part set to a different value, so that a mix-up of two fields shows. It
// has no network name and no environment target; tests that need those add them to their copy.
ShellLinkParts notepadShortcut() {
    ShellLinkParts parts;
    parts.localBasePath = "C:\\Windows\\notepad.exe";
    parts.name = "Edit text files";
    parts.relativePath = "..\\..\\Windows\\notepad.exe";
    parts.workingDir = "C:\\Users\\me\\Documents";
    parts.arguments = "/A \"my notes.txt\"";
    parts.iconLocation = "C:\\Windows\\system32\\shell32.dll";
    parts.iconIndex = 70;
    return parts;
}

TEST(ShellLinkTest, ReadsEveryPartInUnicodeAndInAnsi) {
    // The texts are plain ASCII, so both ways of storing them must read back as the same bytes.
    for (const bool unicode : {true, false}) {
        SCOPED_TRACE(unicode ? "unicode" : "ansi");
        ShellLinkParts parts = notepadShortcut();
        parts.unicode = unicode;
        const std::optional<ShellLink> link =
            ShellLink::parse(ShellLinkBuilder::build(parts).bytes);
        // Ends the test on a refused shortcut, because the lines below dereference the result.
        ASSERT_TRUE(link);
        EXPECT_EQ(link->targetPath(), "C:\\Windows\\notepad.exe");
        EXPECT_EQ(link->name, "Edit text files");
        EXPECT_EQ(link->relativePath, "..\\..\\Windows\\notepad.exe");
        EXPECT_EQ(link->workingDir, "C:\\Users\\me\\Documents");
        EXPECT_EQ(link->arguments, "/A \"my notes.txt\"");
        EXPECT_EQ(link->iconPath(), "C:\\Windows\\system32\\shell32.dll");
        EXPECT_EQ(link->iconIndex, 70);
    }
}

// Wine's shell counts each text's closing NUL in its length; the text still ends before it.
TEST(ShellLinkTest, TextsWhoseCountTakesTheirClosingNulEndThere) {
    for (const bool unicode : {true, false}) {
        SCOPED_TRACE(unicode ? "unicode" : "ansi");
        ShellLinkParts parts = notepadShortcut();
        parts.unicode = unicode;
        // Built by count, since a string made from the literal "\0" would be empty.
        const std::string nul(1, '\0');
        // The loop dereferences each optional without a check, so a part listed here must be one
        // that notepadShortcut sets.
        for (std::optional<std::string>* text :
             {&parts.name, &parts.relativePath, &parts.workingDir, &parts.arguments,
              &parts.iconLocation}) {
            **text += nul;
        }
        const std::optional<ShellLink> link =
            ShellLink::parse(ShellLinkBuilder::build(parts).bytes);
        ASSERT_TRUE(link);
        EXPECT_EQ(link->name, "Edit text files");
        EXPECT_EQ(link->relativePath, "..\\..\\Windows\\notepad.exe");
        EXPECT_EQ(link->workingDir, "C:\\Users\\me\\Documents");
        EXPECT_EQ(link->arguments, "/A \"my notes.txt\"");
        EXPECT_EQ(link->iconPath(), "C:\\Windows\\system32\\shell32.dll");
    }
}

TEST(ShellLinkTest, TargetComesFromLinkInfoThenNetworkThenEnvironment) {
    ShellLinkParts local;
    // The base already ends in a backslash, so the suffix is appended directly.
    local.localBasePath = "C:\\Program Files\\";
    local.commonPathSuffix = "App\\app.exe";
    EXPECT_EQ(ShellLink::parse(ShellLinkBuilder::build(local).bytes)->targetPath(),
              "C:\\Program Files\\App\\app.exe");

    ShellLinkParts share;
    // The share name has no closing backslash, so one is put in before "run.exe".
    share.netName = "\\\\server\\tools";
    share.commonPathSuffix = "run.exe";
    EXPECT_EQ(ShellLink::parse(ShellLinkBuilder::build(share).bytes)->targetPath(),
              "\\\\server\\tools\\run.exe");

    // With neither a local path nor a share, the environment text is the target. Its variable
    // stays unexpanded, and the negative icon index must keep its sign.
    ShellLinkParts viaEnvironment;
    viaEnvironment.environmentTarget = "%windir%\\regedit.exe";
    viaEnvironment.iconEnvironmentTarget = "%windir%\\regedit.exe";
    viaEnvironment.iconIndex = -3;
    const std::optional<ShellLink> link =
        ShellLink::parse(ShellLinkBuilder::build(viaEnvironment).bytes);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->targetPath(), "%windir%\\regedit.exe");
    EXPECT_EQ(link->iconPath(), "%windir%\\regedit.exe");
    EXPECT_EQ(link->iconIndex, -3);

    // ForceNoLinkInfo: the local path is present but must not be used.
    ShellLinkParts forced = notepadShortcut();
    forced.forceNoLinkInfo = true;
    forced.environmentTarget = "%SystemRoot%\\notepad.exe";
    EXPECT_EQ(ShellLink::parse(ShellLinkBuilder::build(forced).bytes)->targetPath(),
              "%SystemRoot%\\notepad.exe");
}

TEST(ShellLinkTest, UnicodeTextsBecomeAnsiWithQuestionMarksForTheRest) {
    ShellLinkParts parts;
    parts.localBasePath = "C:\\Caf\xC3\xA9\\x.exe"; // ANSI copy in the link info
    parts.unicodeLinkInfo = true;
    parts.name = "Caf\xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5 \xF0\x9F\x98\x80"; // é, euro, CJK, emoji
    const std::optional<ShellLink> link = ShellLink::parse(ShellLinkBuilder::build(parts).bytes);
    ASSERT_TRUE(link);
    // The two UTF-8 bytes C3 A9 come out as the single ANSI byte E9.
    EXPECT_EQ(link->targetPath(), "C:\\Caf\xE9\\x.exe");
    // The euro sign has an ANSI code, 80. The other two have none, and each becomes one question
    // mark, even the emoji, which takes two units in UTF-16.
    EXPECT_EQ(link->name, "Caf\xE9 \x80 ? ?");
}

TEST(ShellLinkTest, RefusesWhatIsNoShortcut) {
    const std::string good = ShellLinkBuilder::build(notepadShortcut()).bytes;
    std::string wrongSize = good;
    // The first four bytes hold the header size, 0x4C, low byte first; this makes it 0x4D.
    wrongSize[0] = 0x4D;
    std::string wrongClass = good;
    // The class identifier takes up bytes 4 to 19, so a single flipped bit in it is enough for a
    // refusal.
    wrongClass[10] ^= 1;
    // Besides the two altered headers: no bytes at all, a right size field with nothing after it,
    // and one byte more than the largest size accepted.
    for (const std::string& bytes : {std::string(), std::string("L\0\0\0", 4), wrongSize,
                                     wrongClass, std::string(ShellLink::kMaxFileSize + 1, 'L')}) {
        EXPECT_FALSE(ShellLink::parse(bytes));
    }
}

TEST(ShellLinkTest, DamagedLengthsAndOffsetsAreRefusedWithoutReadingOutside) {
    const test::BuiltShellLink built = ShellLinkBuilder::build(notepadShortcut());
    const std::size_t info = built.linkInfoAt;
    // One overwritten field: where it starts, the number put there, and whether it is 2 or 4 bytes
    // wide.
    struct Damage {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        int width;
    };
    // Within the link info, the size is at offset 0, the header size at 4, the offset of the local
    // path at 16 and that of the suffix at 24.
    const Damage damages[] = {
        {"id list longer than the file", built.idListAt, 0xFFFF, 2},
        {"link info longer than the file", info, 0x7FFFFFFF, 4},
        {"link info shorter than its header", info, 8, 4},
        {"header size larger than the link info", info + 4, 0x1000, 4},
        {"odd header size", info + 4, 0x20, 4},
        {"local path outside the link info", info + 16, 0xFFFFFF, 4},
        {"suffix outside the link info", info + 24, 0xFFFFFF, 4},
        {"string longer than the file", built.stringDataAt, 0xFFFF, 2},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Each case starts from a fresh copy, so one damage cannot hide behind another.
        std::string bytes = built.bytes;
        // Numbers are stored low byte first, which is why the high byte goes to the second place.
        if (damage.width == 2) {
            bytes[damage.at] = static_cast<char>(damage.value & 0xFF);
            bytes[damage.at + 1] = static_cast<char>(damage.value >> 8);
        } else {
            ShellLinkBuilder::put32(bytes, damage.at, damage.value);
        }
        EXPECT_FALSE(ShellLink::parse(bytes));
    }

    // A local path without its terminating NUL inside the link info.
    std::string unterminated = built.bytes;
    // Only the low 16 bits of each field are put together, which is enough for a sample this
    // small. The casts matter where char is signed: a byte of 0x80 or more would otherwise turn
    // negative and spoil the result.
    const std::uint32_t localOffset = static_cast<std::uint8_t>(unterminated[info + 16]) |
                                      (static_cast<std::uint8_t>(unterminated[info + 17]) << 8);
    const std::uint32_t infoSize = static_cast<std::uint8_t>(unterminated[info]) |
                                   (static_cast<std::uint8_t>(unterminated[info + 1]) << 8);
    // Every NUL from the local path to the end of the link info is replaced, so the search for the
    // end of the path must give up at that border and not run on into the data behind it.
    for (std::size_t i = info + localOffset; i < info + infoSize; ++i) {
        if (unterminated[i] == '\0') {
            unterminated[i] = 'x';
        }
    }
    EXPECT_FALSE(ShellLink::parse(unterminated));
}

TEST(ShellLinkTest, EveryTruncationIsRefusedUntilTheStringsAreComplete) {
    ShellLinkParts parts = notepadShortcut();
    parts.unicodeLinkInfo = true;
    parts.environmentTarget = "%windir%\\notepad.exe";
    const test::BuiltShellLink built = ShellLinkBuilder::build(parts);
    for (std::size_t size = 0; size < built.bytes.size(); ++size) {
        SCOPED_TRACE(size);
        const std::optional<ShellLink> link = ShellLink::parse(built.bytes.substr(0, size));
        // A file cut exactly at extraDataAt still holds all its strings and is accepted; one byte
        // less is refused. The target is unaffected by a lost environment block because it comes
        // from the link info.
        if (size < built.extraDataAt) {
            EXPECT_FALSE(link);
        } else {
            // Cut in the extra data: what came before it stands.
            ASSERT_TRUE(link);
            EXPECT_EQ(link->targetPath(), "C:\\Windows\\notepad.exe");
            EXPECT_EQ(link->arguments, "/A \"my notes.txt\"");
        }
    }
}

TEST(ShellLinkTest, OverwrittenBytesNeverCrashTheReader) {
    ShellLinkParts parts = notepadShortcut();
    parts.unicodeLinkInfo = true;
    // The optional parts are added so that the loop also overwrites the lengths and offsets
    // belonging to them.
    parts.netName = "\\\\server\\share";
    parts.environmentTarget = "%windir%\\notepad.exe";
    parts.iconEnvironmentTarget = "%windir%\\notepad.exe";
    const std::string good = ShellLinkBuilder::build(parts).bytes;
    int parsed = 0;
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (const unsigned char value : {0x00, 0x7F, 0xFF}) {
            // Copied anew for each value, so that exactly one byte position is touched at a time.
            std::string bytes = good;
            bytes[at] = static_cast<char>(value);
            if (const std::optional<ShellLink> link = ShellLink::parse(bytes)) {
                ++parsed;
                // A damaged shortcut may still parse, but its target must not grow beyond the size
                // of the file it was read from.
                EXPECT_LE(link->targetPath().size(), bytes.size());
            }
        }
    }
    EXPECT_GT(parsed, 0); // most bytes are texts and times, whose change keeps the layout
}

TEST(ArgumentLineTest, ArgumentsAreJoinedSoThatTheyComeBackAsTheyWere) {
    EXPECT_EQ(argumentLine({}), "");
    EXPECT_EQ(argumentLine({"-a", "b"}), "-a b");
    // A blank calls for quotes, and so does an empty argument, which would otherwise vanish from
    // the line.
    EXPECT_EQ(argumentLine({"my file", ""}), "\"my file\" \"\"");
    EXPECT_EQ(argumentLine({"say \"hi\""}), "\"say \\\"hi\\\"\"");
    // The backslash at the end is doubled, or it would escape the closing quote.
    EXPECT_EQ(argumentLine({"C:\\dir with blank\\"}), "\"C:\\dir with blank\\\\\"");
    // The argument is a, backslash, quote, b. The backslash is doubled and the quote gets one of
    // its own, which makes three before the quote.
    EXPECT_EQ(argumentLine({"a\\\"b"}), "\"a\\\\\\\"b\"");
    // Backslashes that no quote follows are left alone, and without a blank the argument needs no
    // quotes.
    EXPECT_EQ(argumentLine({"plain\\path"}), "plain\\path");
}

class ShortcutReadTest : public ::testing::Test {
protected:
    // Adds a file with these contents to "/apps" and returns the path to hand to the readers.
    std::string put(const std::string& name, const std::string& contents) {
        return platform.addEntry("/apps", {name, FolderEntry::Kind::File}, contents);
    }
    FakePlatform platform;
};

TEST_F(ShortcutReadTest, WindowsShortcutGivesTargetArgumentsFolderAndDescription) {
    const std::string path = put("Notepad.LNK", ShellLinkBuilder::build(notepadShortcut()).bytes);
    const ShortcutInfo info = readShortcut(platform, path, true);
    EXPECT_TRUE(info.found);
    EXPECT_EQ(info.targetPath, "C:\\Windows\\notepad.exe");
    EXPECT_EQ(info.arguments, "/A \"my notes.txt\"");
    EXPECT_EQ(info.workFolder, "C:\\Users\\me\\Documents");
    EXPECT_EQ(info.description, "Edit text files");

    const ShortcutIcon icon = readShortcutIcon(platform, path);
    EXPECT_EQ(icon.path, "C:\\Windows\\system32\\shell32.dll");
    EXPECT_EQ(icon.index, 70);
    // The icon is given by a file path, not by a name to look up in the icon theme.
    EXPECT_FALSE(icon.themeName);
}

TEST_F(ShortcutReadTest, ShortcutWithOnlyARelativePathLeadsBesideItself) {
    ShellLinkParts parts;
    parts.relativePath = "..\\tools\\run.sh";
    const std::string path = put("Run.lnk", ShellLinkBuilder::build(parts).bytes);
    const ShortcutInfo info = readShortcut(platform, path, false);
    EXPECT_TRUE(info.found);
    // The backslashes become slashes and the path is appended to "/apps", the folder of the
    // shortcut. The ".." stays in the result as it is.
    EXPECT_EQ(info.targetPath, "/apps/../tools/run.sh");
}

TEST_F(ShortcutReadTest, DesktopEntryGivesCommandPathAndName) {
    const std::string path =
        platform.addDesktopEntry("/apps", "org.example.Edit.desktop",
                                 {.name = "Caf\xC3\xA9 Editor",
                                  .command = {"/opt/Edit It/edit", "--new", "two words"},
                                  .workFolder = "/srv/work",
                                  .icon = "edit-it.png"});
    const ShortcutInfo info = readShortcut(platform, path, true);
    EXPECT_TRUE(info.found);
    // The first word of the command is the target. The remaining words are joined into one line,
    // where "two words" needs quotes to stay a single argument.
    EXPECT_EQ(info.targetPath, "/opt/Edit It/edit");
    EXPECT_EQ(info.arguments, "--new \"two words\"");
    EXPECT_EQ(info.workFolder, "/srv/work");
    // The UTF-8 name is converted to ANSI, as the texts of a Windows shortcut are.
    EXPECT_EQ(info.description, "Caf\xE9 Editor");

    const ShortcutIcon icon = readShortcutIcon(platform, path);
    // An icon without a folder is a theme name and loses its ".png"; the absolute path further
    // down keeps its extension and is used as a file.
    EXPECT_TRUE(icon.themeName);
    EXPECT_EQ(icon.path, "edit-it");

    const std::string withPath = platform.addDesktopEntry(
        "/apps", "b.desktop", {.command = {"b"}, .icon = "/usr/share/pixmaps/b.xpm"});
    EXPECT_FALSE(readShortcutIcon(platform, withPath).themeName);
    EXPECT_EQ(readShortcutIcon(platform, withPath).path, "/usr/share/pixmaps/b.xpm");
}

TEST_F(ShortcutReadTest, UnreadableOrDamagedShortcutsAreNotFound) {
    std::string cut = ShellLinkBuilder::build(notepadShortcut()).bytes;
    // The 76-byte header is left whole and only 24 bytes follow it, so the cut has to be noticed
    // further in.
    cut.resize(100);
    // Further cases are a file that does not exist, a desktop entry without a command, one added
    // as mere text instead of through addDesktopEntry, and a name with neither extension.
    for (const std::string& path :
         {put("cut.lnk", cut), put("text.lnk", "not a shortcut"), std::string("/apps/none.lnk"),
          platform.addDesktopEntry("/apps", "noexec.desktop", {.name = "Link"}),
          put("unread.desktop", "[Desktop Entry]\nExec=x\n"),
          put("plain.txt", "[Desktop Entry]\nExec=x\n")}) {
        SCOPED_TRACE(path);
        const ShortcutInfo info = readShortcut(platform, path, true);
        EXPECT_FALSE(info.found);
        EXPECT_TRUE(info.targetPath.empty());
        EXPECT_TRUE(readShortcutIcon(platform, path).path.empty());
    }
}

} // namespace
} // namespace tarn
