#include "platform/PosixMedia.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace tarn {
namespace {

namespace fs = std::filesystem;
using MV = Platform::MediaValues;

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A stand-in for the desktop's settings program: it logs each argument on a line of its own
// (a line "--" ends each call) and answers "writable" with `writable`.
std::string fakeSettingsProgram(const test::TempDir& dir, const std::string& writable,
                                const std::string& extra = {}) {
    const std::string program = dir.file("gsettings");
    std::ofstream(program) << "#!/bin/sh\n"
                           << extra << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                           << dir.file("calls.log") << "'; done\n"
                           << "echo -- >> '" << dir.file("calls.log") << "'\n"
                           << "[ \"$1\" = writable ] && echo " << writable << "\n"
                           << "exit 0\n";
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

TEST(PosixMediaTest, TheWallpaperGoesToTheStoreAndToTheDesktopAsOneArgument) {
    test::TempDir dir;
    const std::string settings = fakeSettingsProgram(dir, "true");
    PosixMedia media({.storePath = dir.file("store.ini"), .gsettingsProgram = settings});
    // Quotes, blanks and a shell's substitution stay bytes of the name.
    const std::string picture = dir.file("My Pictures/$(touch hacked) 'x'.bmp");
    ASSERT_TRUE(media.setDesktopWallpaper(picture, {}));
    EXPECT_EQ(media.readValue(MV::UserRegistry, "Control Panel\\Desktop", "Wallpaper"), picture);
    const std::string uri = "'" + PosixMedia::fileUri(picture) + "'";
    const std::vector<std::string> expected = {"writable",
                                               "org.gnome.desktop.background",
                                               "picture-uri",
                                               "--",
                                               "set",
                                               "org.gnome.desktop.background",
                                               "picture-uri",
                                               uri,
                                               "--",
                                               "writable",
                                               "org.gnome.desktop.background",
                                               "picture-uri-dark",
                                               "--",
                                               "set",
                                               "org.gnome.desktop.background",
                                               "picture-uri-dark",
                                               uri,
                                               "--"};
    EXPECT_EQ(linesOf(dir.file("calls.log")), expected);
    EXPECT_FALSE(fs::exists(dir.file("hacked")));
    EXPECT_FALSE(fs::exists("hacked"));

    // Without updating the profile only the desktop hears of it; an empty name takes it away.
    fs::remove(dir.file("calls.log"));
    ASSERT_TRUE(media.setDesktopWallpaper("", {.updateProfile = false, .broadcast = true}));
    EXPECT_EQ(media.readValue(MV::UserRegistry, "Control Panel\\Desktop", "Wallpaper"), picture);
    const std::vector<std::string> cleared = linesOf(dir.file("calls.log"));
    ASSERT_EQ(cleared.size(), 18u);
    EXPECT_EQ(cleared[7], "''");
}

TEST(PosixMediaTest, TheDesktopIsAskedOnlyWhenItsProgramIsThereAndTheSettingWritable) {
    test::TempDir dir;
    {
        PosixMedia media({.storePath = dir.file("store.ini"),
                          .gsettingsProgram = fakeSettingsProgram(dir, "false")});
        ASSERT_TRUE(media.setDesktopWallpaper("/a.bmp", {}));
        const std::vector<std::string> calls = linesOf(dir.file("calls.log"));
        ASSERT_EQ(calls.size(), 8u); // two questions, nothing set
        EXPECT_EQ(calls[0], "writable");
        EXPECT_EQ(calls[4], "writable");
    }
    {
        PosixMedia media(
            {.storePath = dir.file("store.ini"), .gsettingsProgram = dir.file("no-such-program")});
        EXPECT_TRUE(media.setDesktopWallpaper("/b.bmp", {}));
        EXPECT_EQ(media.readValue(MV::UserRegistry, "Control Panel\\Desktop", "Wallpaper"),
                  "/b.bmp");
    }
    {
        // Without the store the wallpaper is not set.
        fs::create_directory(dir.file("folder.ini"));
        PosixMedia media({.storePath = dir.file("folder.ini"), .gsettingsProgram = ""});
        EXPECT_FALSE(media.setDesktopWallpaper("/c.bmp", {}));
    }
}

TEST(PosixMediaTest, AHelperThatHangsIsStopped) {
    test::TempDir dir;
    PosixMedia media({.storePath = dir.file("store.ini"),
                      .gsettingsProgram = fakeSettingsProgram(dir, "true", "sleep 30\n"),
                      .programTimeoutMs = 200});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(media.setDesktopWallpaper("/a.bmp", {}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(fs::exists(dir.file("calls.log"))); // stopped before it logged anything
}

TEST(PosixMediaTest, FileUrisEscapeEverythingButPlainCharacters) {
    EXPECT_EQ(PosixMedia::fileUri("/home/me/a-b_c.~d/x.bmp"), "file:///home/me/a-b_c.~d/x.bmp");
    EXPECT_EQ(PosixMedia::fileUri("/p/a b'c\\d%e.jpg"), "file:///p/a%20b%27c%5Cd%25e.jpg");
    EXPECT_EQ(PosixMedia::fileUri("/p/\xc3\xa9t\xc3\xa9.bmp"), "file:///p/%C3%A9t%C3%A9.bmp");
}

TEST(PosixMediaTest, FilesAndWhatIsMissingWithoutAToolkit) {
    test::TempDir dir;
    const std::string file = dir.file("a.wav");
    std::ofstream(file) << "RIFF";
    PosixMedia media(
        {.storePath = dir.file("store.ini"), .gsettingsProgram = "", .screenSaverProgram = ""});
    EXPECT_TRUE(PosixMedia::isRegularFile(file));
    EXPECT_FALSE(PosixMedia::isRegularFile(dir.path().string()));
    EXPECT_FALSE(PosixMedia::isRegularFile("/dev/null"));
    EXPECT_FALSE(PosixMedia::isRegularFile(dir.file("missing.wav")));
    EXPECT_EQ(PosixMedia::shortPathName(file), file);
    EXPECT_EQ(PosixMedia::shortPathName(dir.file("missing.scr")), std::nullopt);
    EXPECT_EQ(media.convertJpegToBitmap(file, dir.file("out.bmp")),
              Platform::JpegConversion::Unavailable);
    EXPECT_FALSE(media.playSound(file));
    EXPECT_FALSE(media.startScreenSaver());
}

} // namespace
} // namespace tarn
