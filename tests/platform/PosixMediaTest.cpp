/*
 * Checks how PosixMedia stores the wallpaper, hands it to the desktop's settings program and gives
 * the desktop its own copies of converted JPEGs. Shell scripts in a temporary folder take the
 * place of the settings program: one logs its arguments, the other remembers the value set. For
 * each of two settings the program is first asked whether it is writable and is told the value
 * only after the answer "true". The store decides whether the call succeeds; a missing or hanging
 * settings program does not make it fail.
 */
#include "platform/PosixMedia.h"
#include "platform/MediaToolkit.h"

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

// A missing file gives an empty list. An empty argument in the log would still count, as an empty
// line.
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
    // The extra text runs before the logging, so a delay there keeps the log from being made. The
    // quoted "$@" keeps an argument with blanks on one line. The final "exit 0" is needed because
    // the test for "writable" fails on a "set" call and would otherwise become the script's exit
    // status.
    std::ofstream(program) << "#!/bin/sh\n"
                           << extra << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                           << dir.file("calls.log") << "'; done\n"
                           << "echo -- >> '" << dir.file("calls.log") << "'\n"
                           << "[ \"$1\" = writable ] && echo " << writable << "\n"
                           << "exit 0\n";
    // The script is started as a program, so it needs the execute permission. Its stream was a
    // temporary and is already closed here; Linux refuses to run a file that is still open for
    // writing.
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
    // The settings program takes the value as a quoted string. A quote in the file name cannot end
    // it early, because fileUri writes that quote as %27.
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
    // Had a shell expanded the name, touch would have made the file in the working directory of
    // the program, so both likely places are checked.
    EXPECT_FALSE(fs::exists(dir.file("hacked")));
    EXPECT_FALSE(fs::exists("hacked"));

    // Without updating the profile only the desktop hears of it; an empty name takes it away.
    fs::remove(dir.file("calls.log"));
    ASSERT_TRUE(media.setDesktopWallpaper("", {.updateProfile = false, .broadcast = true}));
    EXPECT_EQ(media.readValue(MV::UserRegistry, "Control Panel\\Desktop", "Wallpaper"), picture);
    const std::vector<std::string> cleared = linesOf(dir.file("calls.log"));
    // For each of the two settings, the question takes 3 arguments and a marker and the set call 4
    // and a marker: 2 * (4 + 5) = 18 lines.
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
        // A settings program that is not there counts as a desktop without one: the call succeeds
        // and the store still takes the value.
        PosixMedia media(
            {.storePath = dir.file("store.ini"), .gsettingsProgram = dir.file("no-such-program")});
        EXPECT_TRUE(media.setDesktopWallpaper("/b.bmp", {}));
        EXPECT_EQ(media.readValue(MV::UserRegistry, "Control Panel\\Desktop", "Wallpaper"),
                  "/b.bmp");
    }
    {
        // Without the store the wallpaper is not set.
        fs::create_directory(dir.file("folder.ini"));
        // A folder stands where the store's file should be, so the value cannot be written and the
        // whole call reports failure.
        PosixMedia media({.storePath = dir.file("folder.ini"), .gsettingsProgram = ""});
        EXPECT_FALSE(media.setDesktopWallpaper("/c.bmp", {}));
    }
}

TEST(PosixMediaTest, AHelperThatHangsIsStopped) {
    test::TempDir dir;
    // The script sleeps for 30 seconds before it does anything, while a call may take 200 ms.
    PosixMedia media({.storePath = dir.file("store.ini"),
                      .gsettingsProgram = fakeSettingsProgram(dir, "true", "sleep 30\n"),
                      .programTimeoutMs = 200});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(media.setDesktopWallpaper("/a.bmp", {}));
    // The limit is generous for a slow machine but well below the 30 seconds that waiting out a
    // single sleep would take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(fs::exists(dir.file("calls.log"))); // stopped before it logged anything
}

TEST(PosixMediaTest, FileUrisEscapeEverythingButPlainCharacters) {
    // Letters, digits, slash, hyphen, dot, underscore and tilde pass through unchanged.
    EXPECT_EQ(PosixMedia::fileUri("/home/me/a-b_c.~d/x.bmp"), "file:///home/me/a-b_c.~d/x.bmp");
    // The doubled backslash is one character in the string and becomes %5C. The percent sign is
    // escaped too, as %25, so that decoding gives back the same name.
    EXPECT_EQ(PosixMedia::fileUri("/p/a b'c\\d%e.jpg"), "file:///p/a%20b%27c%5Cd%25e.jpg");
    // Escaping works on bytes, not characters: the two UTF-8 bytes of one accented letter become
    // two escapes.
    EXPECT_EQ(PosixMedia::fileUri("/p/\xc3\xa9t\xc3\xa9.bmp"), "file:///p/%C3%A9t%C3%A9.bmp");
}

// A desktop's settings program that keeps what is set and answers "get" with it.
std::string keepingSettingsProgram(const test::TempDir& dir) {
    const std::string program = dir.file("gsettings");
    const std::string value = dir.file("picture-uri");
    // The fourth argument of "set" is the value. The key is ignored, so both settings share one
    // file and "get" answers with whatever was set last. Before the first "set" it answers with an
    // empty quoted string.
    std::ofstream(program) << "#!/bin/sh\n"
                           << "case \"$1\" in\n"
                           << "writable) echo true ;;\n"
                           << "get) cat '" << value << "' 2>/dev/null || echo \"''\" ;;\n"
                           << "set) printf '%s\\n' \"$4\" > '" << value << "' ;;\n"
                           << "esac\n";
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

// Writes the JPEG's name as the "bitmap", so that each conversion is told apart.
class NamingToolkit : public MediaToolkit {
public:
    bool canReadJpeg() override { return true; }
    bool convertJpegToBitmap(const std::string& jpeg, const std::string& bitmap) override {
        std::ofstream(bitmap) << "BM " << jpeg;
        return true;
    }
    std::string jpegReaderName() override { return "names"; }
    bool playSound(const std::string&) override { return false; }
    void beep() override {}
};

// Gives an empty string for a missing file, which shownPath below passes on as an empty path.
std::string contentsOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PosixMediaTest, EachJpegReachesTheDesktopUnderANewNameAndTheCopyBeforeIsRemoved) {
    test::TempDir dir;
    fs::create_directory(dir.file("cfg"));
    const std::string bitmap = dir.file("cfg/!twk_tmp.bmp");
    const std::string settings = keepingSettingsProgram(dir);
    const std::string picture = dir.file("sea.bmp");
    std::ofstream(picture) << "BM sea";
    NamingToolkit toolkit;
    // Reads what the desktop was last told, drops the line feed that the script adds and turns the
    // URI back into a path. A value that is no file URI gives an empty string.
    const auto shownPath = [&] {
        std::string uri = contentsOf(dir.file("picture-uri"));
        while (!uri.empty() && uri.back() == '\n') {
            uri.pop_back();
        }
        return PosixMedia::pathOfFileUri(uri).value_or("");
    };
    // A failed ASSERT in here leaves only the lambda, not the test around it.
    const auto setJpeg = [&](PosixMedia& media, const std::string& jpeg) {
        ASSERT_EQ(media.convertJpegToBitmap(jpeg, bitmap), Platform::JpegConversion::Converted);
        ASSERT_TRUE(media.setDesktopWallpaper(bitmap, {}));
        // The store keeps the bitmap's own name, which the utility knows.
        EXPECT_EQ(media.readValue(MV::UserRegistry, "Control Panel\\Desktop", "Wallpaper"), bitmap);
    };

    PosixMedia first({.storePath = dir.file("store.ini"), .gsettingsProgram = settings});
    first.setToolkit(&toolkit);
    // The desktop starts on a plain picture, so the first JPEG finds something there that is not a
    // copy and has to be left alone.
    ASSERT_TRUE(first.setDesktopWallpaper(picture, {}));
    setJpeg(first, "/p/one.jpg");
    const std::string one = shownPath();
    EXPECT_TRUE(PosixMedia::isDesktopCopyOf(one, bitmap)) << one;
    EXPECT_EQ(contentsOf(one), "BM /p/one.jpg");
    EXPECT_EQ(contentsOf(picture), "BM sea"); // what the desktop showed before is not ours
    setJpeg(first, "/p/two.jpg");
    const std::string two = shownPath();
    EXPECT_NE(two, one);
    EXPECT_EQ(contentsOf(two), "BM /p/two.jpg");
    // The earlier copy is removed once its successor has been set, so copies do not pile up beside
    // the bitmap.
    EXPECT_FALSE(fs::exists(one));

    // Another editor later finds its copy on the desktop and removes it too.
    PosixMedia second({.storePath = dir.file("store.ini"), .gsettingsProgram = settings});
    second.setToolkit(&toolkit);
    // This object did not make the second copy, so it can know of it only by asking the settings
    // program.
    setJpeg(second, "/p/three.jpg");
    const std::string three = shownPath();
    EXPECT_EQ(contentsOf(three), "BM /p/three.jpg");
    EXPECT_FALSE(fs::exists(two));
    // A plain picture is handed as it is, and the scratch copy goes.
    ASSERT_TRUE(second.setDesktopWallpaper(picture, {}));
    EXPECT_EQ(shownPath(), picture);
    EXPECT_FALSE(fs::exists(three));
    EXPECT_TRUE(fs::exists(bitmap));
    EXPECT_TRUE(fs::exists(picture));
    // Nothing else was made beside the bitmap.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("cfg")), fs::directory_iterator()), 1);

    struct Case {
        const char* path;
        bool copy;
    };
    // A copy has the bitmap's folder, stem and extension with a hyphen and six characters in
    // between. The others fail on five characters, another folder, another extension, a missing
    // suffix and another stem. This test of the name decides what may be deleted, so loosening it
    // puts files of the user at risk.
    const Case cases[] = {
        {"/c/!twk_tmp-a1B2c3.bmp", true},  {"/c/!twk_tmp-a1B2c.bmp", false},
        {"/d/!twk_tmp-a1B2c3.bmp", false}, {"/c/!twk_tmp-a1B2c3.jpg", false},
        {"/c/!twk_tmp.bmp", false},        {"/c/other-a1B2c3.bmp", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PosixMedia::isDesktopCopyOf(c.path, "/c/!twk_tmp.bmp"), c.copy) << c.path;
    }
    // The surrounding quotes go and the escapes are decoded. Another scheme and an empty value
    // give nullopt, so neither can be taken for a path.
    EXPECT_EQ(PosixMedia::pathOfFileUri("'file:///p/a%20b%27c.bmp'"), "/p/a b'c.bmp");
    EXPECT_EQ(PosixMedia::pathOfFileUri("'http://host/x.bmp'"), std::nullopt);
    EXPECT_EQ(PosixMedia::pathOfFileUri("''"), std::nullopt);
}

TEST(PosixMediaTest, FilesAndWhatIsMissingWithoutAToolkit) {
    test::TempDir dir;
    const std::string file = dir.file("a.wav");
    std::ofstream(file) << "RIFF";
    // With no toolkit set and both programs empty, each request below has to be turned down
    // cleanly.
    PosixMedia media(
        {.storePath = dir.file("store.ini"), .gsettingsProgram = "", .screenSaverProgram = ""});
    EXPECT_TRUE(PosixMedia::isRegularFile(file));
    EXPECT_FALSE(PosixMedia::isRegularFile(dir.path().string()));
    // This path exists but is a device, so a check for mere existence would not do.
    EXPECT_FALSE(PosixMedia::isRegularFile("/dev/null"));
    EXPECT_FALSE(PosixMedia::isRegularFile(dir.file("missing.wav")));
    // An existing file is its own short name here, while a missing one has none.
    EXPECT_EQ(PosixMedia::shortPathName(file), file);
    EXPECT_EQ(PosixMedia::shortPathName(dir.file("missing.scr")), std::nullopt);
    // The result tells a missing converter apart from a conversion that was tried and failed.
    EXPECT_EQ(media.convertJpegToBitmap(file, dir.file("out.bmp")),
              Platform::JpegConversion::Unavailable);
    EXPECT_FALSE(media.playSound(file));
    EXPECT_FALSE(media.startScreenSaver());
}

} // namespace
} // namespace tarn
