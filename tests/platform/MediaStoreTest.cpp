/*
 * Checks the file of media settings at two levels: through PosixMedia, which reads and writes it
 * on disk, and directly on MediaStore, which works on text in memory. PosixMedia turns a registry
 * key into a section that starts with HKEY_CURRENT_USER and a system.ini section into one that
 * starts with system.ini; the tests on MediaStore spell those sections out themselves. Whole file
 * texts are compared, so a change in the order or form of lines shows up here. The disk tests pass
 * an empty settings program, which keeps them to the file.
 */
#include "platform/MediaStore.h"
#include "platform/PosixMedia.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace tarn {
namespace {

namespace fs = std::filesystem;
using MV = Platform::MediaValues;

// Binary mode lets the comparison see the bytes as they were stored. A file that cannot be opened
// gives an empty string, not an error.
std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk when
// the function returns.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(MediaStoreTest, ValuesGoThroughTheFileAndBackInAFreshStore) {
    test::TempDir dir;
    const std::string path = dir.file("config/tarnwick/media-settings.ini");
    {
        // The first object is gone before the file is examined, so what the second one reads
        // further down has to come from the file.
        PosixMedia media({.storePath = path, .gsettingsProgram = ""});
        EXPECT_EQ(media.readValue(MV::UserRegistry, "Control Panel\\Desktop", "Wallpaper"),
                  std::nullopt); // no file yet
        EXPECT_TRUE(media.writeValue(MV::UserRegistry, "Control Panel\\Desktop", "Wallpaper",
                                     "/home/me/Pictures/sea view.bmp"));
        // An empty name stands for the key's default value and is stored as "@". The value holds
        // an equals sign of its own, so a line has to be split at its first one.
        EXPECT_TRUE(media.writeValue(MV::UserRegistry,
                                     "AppEvents\\Schemes\\Apps\\.Default\\MailBeep\\.Current", "",
                                     "/usr/share/sounds/mail=new.wav"));
        EXPECT_TRUE(media.writeValue(MV::SystemIni, "boot", "SCRNSAVE.EXE", "/opt/stars.scr"));
        // A second write replaces the value where it stands, in the key's own letter case.
        EXPECT_TRUE(media.writeValue(MV::UserRegistry, "control panel\\desktop", "WALLPAPER",
                                     "/home/me/Pictures/hill.bmp"));
    }
    EXPECT_EQ(contentsOf(path),
              "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
              "Wallpaper=/home/me/Pictures/hill.bmp\n"
              "[HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\MailBeep\\."
              "Current]\n"
              "@=/usr/share/sounds/mail=new.wav\n"
              "[system.ini\\boot]\n"
              "SCRNSAVE.EXE=/opt/stars.scr\n");
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("config/tarnwick").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: full access for the owner and
    // none for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Nothing but the store is left in its folder: it was written through a temporary file.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.file("config/tarnwick"))) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);

    PosixMedia fresh({.storePath = path, .gsettingsProgram = ""});
    EXPECT_EQ(fresh.readValue(MV::UserRegistry, "Control Panel\\Desktop", "Wallpaper"),
              "/home/me/Pictures/hill.bmp");
    EXPECT_EQ(fresh.readValue(MV::UserRegistry,
                              "AppEvents\\Schemes\\Apps\\.Default\\MailBeep\\.Current", ""),
              "/usr/share/sounds/mail=new.wav");
    // Both the section and the name were written in the other letter case, so this passes only if
    // lookups ignore case.
    EXPECT_EQ(fresh.readValue(MV::SystemIni, "BOOT", "scrnsave.exe"), "/opt/stars.scr");
    // The registry and "system.ini" do not share values.
    EXPECT_EQ(fresh.readValue(MV::UserRegistry, "boot", "SCRNSAVE.EXE"), std::nullopt);
}

TEST(MediaStoreTest, LinesItDoesNotKnowAreKeptAndNewValuesJoinTheirSection) {
    // The first line ends in a carriage return and line feed. The text given back below ends it
    // with a line feed alone, while the words of the line stay.
    const MediaStore before("; written by hand\r\n"
                            "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
                            "Wallpaper=/a.bmp\n"
                            "not a value\n"
                            "\n"
                            "[system.ini\\boot]\n"
                            "SCRNSAVE.EXE=\n");
    MediaStore store = before;
    EXPECT_EQ(store.value("HKEY_CURRENT_USER\\Control Panel\\Desktop", "wallpaper"), "/a.bmp");
    // A name with nothing behind its equals sign is a present, empty value, which differs from the
    // nullopt of a missing one.
    EXPECT_EQ(store.value("system.ini\\boot", "SCRNSAVE.EXE"), "");
    // The new value goes directly behind the section's existing value, ahead of the line that is
    // not a value and of the blank line before the next section.
    ASSERT_TRUE(
        store.setValue("HKEY_CURRENT_USER\\Control Panel\\Desktop", "TarnwickJpegFile", "/b.jpg"));
    EXPECT_EQ(store.text(), "; written by hand\n"
                            "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
                            "Wallpaper=/a.bmp\n"
                            "TarnwickJpegFile=/b.jpg\n"
                            "not a value\n"
                            "\n"
                            "[system.ini\\boot]\n"
                            "SCRNSAVE.EXE=\n");
    // Wallpaper, TarnwickJpegFile and SCRNSAVE.EXE count; the remark, the blank line and the
    // unknown line do not.
    EXPECT_EQ(store.values().size(), 3u);
}

TEST(MediaStoreTest, WhatALineCannotHoldIsRefusedAndChangesNothing) {
    const MediaStore before("[s]\nname=value\n");
    struct Case {
        const char* what;
        std::string section;
        std::string name;
        std::string value;
    };
    // Each case would break the one-line form if written as it stands. The first would add a
    // second section header and another "name" line to the file.
    const Case cases[] = {
        {"line break in the value", "s", "name", "/a.bmp\n[s]\nname=/evil"},
        {"carriage return", "s", "name", "/a\r.bmp"},
        {"delete character", "s", "name", std::string("/a\x7f.bmp")},
        {"tab in the name", "s", "na\tme", "x"},
        {"bracket in the section", "s]x", "name", "x"},
        {"equals sign in the name", "s", "na=me", "x"},
        {"empty name", "s", "", "x"},
        {"empty section", "", "name", "x"},
        {"name like a header", "s", "[t", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case keeps an accepted value from carrying over into the next
        // comparison.
        MediaStore store = before;
        EXPECT_FALSE(store.setValue(c.section, c.name, c.value));
        EXPECT_EQ(store.text(), before.text());
    }
}

TEST(MediaStoreTest, AStoreThatCannotBeReadIsNeverWrittenOver) {
    test::TempDir dir;
    const std::string folder = dir.file("a-folder");
    fs::create_directory(folder);
    PosixMedia atFolder({.storePath = folder, .gsettingsProgram = ""});
    EXPECT_FALSE(atFolder.writeValue(MV::SystemIni, "boot", "SCRNSAVE.EXE", "/x.scr"));
    EXPECT_TRUE(fs::is_directory(folder));

    const std::string large = dir.file("large.ini");
    // The header takes 4 bytes and the final line feed 1, so this text is 5 bytes over the limit.
    const std::string text = "[s]\n" + std::string(MediaStore::kMaxFileBytes, ';') + "\n";
    writeFile(large, text);
    PosixMedia atLarge({.storePath = large, .gsettingsProgram = ""});
    EXPECT_EQ(atLarge.readValue(MV::SystemIni, "boot", "SCRNSAVE.EXE"), std::nullopt);
    // Reading gives nullopt just as for a missing file, but writing must tell the two apart: a
    // missing file is created, while replacing this one would lose its contents.
    EXPECT_FALSE(atLarge.writeValue(MV::SystemIni, "boot", "SCRNSAVE.EXE", "/x.scr"));
    EXPECT_EQ(contentsOf(large), text);
}

} // namespace
} // namespace tarn
