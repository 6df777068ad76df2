/*
 * Exercises the reading, storing and trying of wallpaper, screen saver and event sounds through
 * SystemMedia, and the table rows that MediaRows lays over them. A test seeds FakePlatform with
 * files and stored values, calls SystemMedia, then looks at what the fake recorded: values
 * written, bitmaps converted, wallpapers set, sounds played, savers started. Refusals and failures
 * are read from the scripted user interface, which collects the messages shown. The platform and
 * the interface are shared with the object under test, so a test can change either between two
 * calls and the next call sees it. The row tests at the end need no platform and work on texts and
 * a Configuration alone.
 */
#include "pages/SystemMedia.h"

#include <gtest/gtest.h>

#include "config/Configuration.h"
#include "foldermenus/ShellLinkBuilder.h"
#include "pages/MediaRows.h"
#include "platform/FakePlatform.h"
#include "support/ScriptedUserInterface.h"

namespace tarn {
namespace {

using MV = Platform::MediaValues;
constexpr const char* kDesktop = "Control Panel\\Desktop";
// The file name matters more than the folder: a stored wallpaper with this name, in any letter
// case and in another folder, is taken for the bitmap made from a JPEG.
constexpr const char* kBitmap = "/home/me/cfg/!twk_tmp.bmp";

// Gives each test a fresh platform with a few files and one folder, and a SystemMedia that keeps
// the screen saver in the user registry (the false argument).
class SystemMediaTest : public ::testing::Test {
protected:
    SystemMediaTest() : media(platform, ui, false, kBitmap) {
        // The files all hold the same single byte, so whatever tells a sound from a text file or a
        // saver here must be the name. The upper-case ".JPG" makes the tests cover extensions in
        // other letter case.
        for (const char* file : {"/pictures/sea.bmp", "/pictures/Hill.JPG", "/savers/stars.scr",
                                 "/savers/other.scr", "/sounds/ding.wav", "/sounds/notes.txt"}) {
            platform.fileContents[file] = "x";
        }
        // Indexing alone inserts an empty listing, which makes "/pictures" exist as a folder; the
        // refusals for folders depend on it.
        platform.folderListings["/pictures"];
    }

    // Keeps "no value" (nullopt) apart from "stored as empty" (""), a difference that getWallpaper
    // and getScreenSaver hide by returning "" for an empty setting.
    std::optional<std::string> desktopValue(const char* name) const {
        return platform.mediaValue(MV::UserRegistry, kDesktop, name);
    }

    // The platform and the interface are declared before media because members are built in this
    // order and media's constructor receives both.
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    SystemMedia media;
};

// The wallpaper is read from two values: "Wallpaper" says what is set, and "TarnwickJpegFile"
// replaces it in the answer when the first names the converted bitmap.
TEST_F(SystemMediaTest, TheWallpaperReadsAsTheJpegItsBitmapWasMadeFrom) {
    EXPECT_EQ(media.getWallpaper(), "");
    // Spelled in capitals to show that the word for no wallpaper is matched without regard to
    // case.
    platform.putMediaValue(MV::UserRegistry, kDesktop, "Wallpaper", "(NONE)");
    EXPECT_EQ(media.getWallpaper(), "");
    platform.putMediaValue(MV::UserRegistry, kDesktop, "Wallpaper", "C:\\Cfg\\!TWK_TMP.BMP");
    EXPECT_EQ(media.getWallpaper(), "C:\\Cfg\\!TWK_TMP.BMP"); // no JPEG remembered
    platform.putMediaValue(MV::UserRegistry, kDesktop, "TarnwickJpegFile", "/pictures/a.jpg");
    EXPECT_EQ(media.getWallpaper(), "/pictures/a.jpg");
    // This name merely ends like the bitmap's. The JPEG remembered above is still stored, so a
    // comparison of endings instead of whole file names would wrongly answer "/pictures/a.jpg".
    platform.putMediaValue(MV::UserRegistry, kDesktop, "Wallpaper", "/pictures/x!twk_tmp.bmp");
    EXPECT_EQ(media.getWallpaper(), "/pictures/x!twk_tmp.bmp");
}

TEST_F(SystemMediaTest, AJpegWallpaperIsSetAsItsBitmapAndShownByItsOwnName) {
    ASSERT_TRUE(media.setWallpaper("/pictures/Hill.JPG", {}, true));
    ASSERT_EQ(platform.jpegConversions.size(), 1u);
    // The pair is source, then destination: the JPEG is converted into the path given to the
    // constructor, and that path is what the system gets as wallpaper.
    EXPECT_EQ(platform.jpegConversions[0],
              std::make_pair(std::string("/pictures/Hill.JPG"), std::string(kBitmap)));
    ASSERT_EQ(platform.wallpapersSet.size(), 1u);
    EXPECT_EQ(platform.wallpapersSet[0].first, kBitmap);
    EXPECT_EQ(platform.wallpapersSet[0].second, (Platform::WallpaperFlags{true, true}));
    EXPECT_EQ(desktopValue("TarnwickJpegFile"), "/pictures/Hill.JPG");
    EXPECT_EQ(media.getWallpaper(), "/pictures/Hill.JPG");

    // A bitmap is set as it is; the JPEG's name stays but no longer counts.
    ASSERT_TRUE(media.setWallpaper("/pictures/sea.bmp", {}, true));
    EXPECT_EQ(platform.jpegConversions.size(), 1u);
    EXPECT_EQ(media.getWallpaper(), "/pictures/sea.bmp");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.titledMessages.empty());
}

// The shortcut is resolved before the JPEG check, so "hill.lnk" leads to Hill.JPG, which is then
// converted like a JPEG chosen directly.
TEST_F(SystemMediaTest, AWallpaperShortcutIsSetAsItsTarget) {
    test::ShellLinkParts parts;
    parts.localBasePath = "/pictures/Hill.JPG";
    platform.fileContents["/links/hill.lnk"] = test::ShellLinkBuilder::build(parts).bytes;
    // The file exists and passes the path checks, but its contents are no shell link, so there is
    // no target to follow.
    platform.fileContents["/links/damaged.LNK"] = "not a shortcut";
    ASSERT_TRUE(media.setWallpaper("/links/hill.lnk", {}, true));
    ASSERT_EQ(platform.jpegConversions.size(), 1u);
    EXPECT_EQ(platform.jpegConversions[0].first, "/pictures/Hill.JPG");
    EXPECT_EQ(media.getWallpaper(), "/pictures/Hill.JPG");
    // One that cannot be read is taken as named.
    ASSERT_TRUE(media.setWallpaper("/links/damaged.LNK", {}, true));
    EXPECT_EQ(platform.wallpapersSet.back().first, "/links/damaged.LNK");
}

// Conversion comes before anything is stored, so either way of failing leaves both the wallpaper
// and the remembered JPEG name as they were.
TEST_F(SystemMediaTest, AJpegThatCannotBeConvertedLeavesTheWallpaper) {
    platform.putMediaValue(MV::UserRegistry, kDesktop, "Wallpaper", "/pictures/sea.bmp");
    platform.jpegResult = Platform::JpegConversion::Unavailable;
    EXPECT_FALSE(media.setWallpaper("/pictures/Hill.JPG", {}, true));
    ASSERT_EQ(ui.titledMessages.size(), 1u);
    EXPECT_EQ(ui.titledMessages[0].title, "Tarnwick Configure");
    EXPECT_EQ(ui.titledMessages[0].text, "Cannot load jpeg jpeg.dll");
    EXPECT_EQ(platform.beeps, 1);

    // The library is there this time but the file cannot be converted, which is told under another
    // title and with the path on a second line, after a bare "\r".
    platform.jpegResult = Platform::JpegConversion::Failed;
    EXPECT_FALSE(media.setWallpaper("/pictures/Hill.JPG", {}, true));
    ASSERT_EQ(ui.titledMessages.size(), 2u);
    EXPECT_EQ(ui.titledMessages[1].title, "Tarnwick Configuration");
    EXPECT_EQ(ui.titledMessages[1].text, "Cannot process jpeg file\r/pictures/Hill.JPG");
    EXPECT_TRUE(platform.wallpapersSet.empty());
    EXPECT_EQ(media.getWallpaper(), "/pictures/sea.bmp");
    // nullopt, not "": the JPEG's name was not written at all, so a later read cannot pair it with
    // an old converted bitmap.
    EXPECT_EQ(desktopValue("TarnwickJpegFile"), std::nullopt);
}

// One set of checks guards the three setters, so each bad path goes through refusal,
// setEventSound, setWallpaper and setScreenSaver.
TEST_F(SystemMediaTest, FilesForTheSystemMustBeWholePathsOfRegularFiles) {
    struct Case {
        std::string file;
        const char* message; // nullptr: accepted
    };
    // The paths with bad characters and the overlong one (264 characters with its slash) do not
    // exist either, yet they get their own messages, so those checks come before the search for
    // the file. The escape "\x1b" is cut off from "ding.wav" because a hex escape takes in all hex
    // digits that follow, and the "d" would become part of it.
    const Case cases[] = {
        {"/sounds/ding.wav", nullptr},
        {"sounds/ding.wav", SystemMedia::kNotFullPath},
        {"/sounds/missing.wav", SystemMedia::kNotFound},
        {"/pictures", SystemMedia::kIsFolder},
        {"/sounds/ding.wav\n/other", SystemMedia::kBadCharacters},
        {std::string("/sounds/\x1b").append("ding.wav"), SystemMedia::kBadCharacters},
        {"/" + std::string(263, 'a'), SystemMedia::kTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::optional<std::string> refusal = media.refusal(c.file);
        if (c.message == nullptr) {
            EXPECT_EQ(refusal, std::nullopt);
        } else {
            EXPECT_EQ(refusal, std::string(c.message));
        }
        // Each routine refuses it the same way and writes nothing.
        ui.messages.clear();
        // A copy taken anew for each case, since the accepted path does write a value and later
        // cases start from that state.
        const auto before = platform.mediaValues;
        const bool set = media.setEventSound(3, c.file);
        EXPECT_EQ(set, c.message == nullptr);
        if (c.message != nullptr) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, c.message);
            EXPECT_EQ(ui.messages[0].second, c.file);
            EXPECT_TRUE(ui.messages[0].secondIsPath);
            EXPECT_EQ(platform.mediaValues, before);
            // The messages of these two calls are not looked at; they are cleared at the start of
            // the next case, which keeps the count of one above valid.
            EXPECT_FALSE(media.setWallpaper(c.file, {}, true));
            EXPECT_FALSE(media.setScreenSaver(c.file));
            EXPECT_EQ(platform.mediaValues, before);
        }
    }
    EXPECT_TRUE(platform.wallpapersSet.empty());

    // On a system of drive letters a whole path starts with one, or with two backslashes.
    platform.separator = '\\';
    platform.fileContents["C:\\Sounds\\ding.wav"] = "x";
    platform.fileContents["\\\\server\\share\\ding.wav"] = "x";
    // This relative path is given a file on purpose: its refusal below can then come from its form
    // alone and not from a missing file.
    platform.fileContents["Sounds\\ding.wav"] = "x";
    EXPECT_EQ(media.refusal("C:\\Sounds\\ding.wav"), std::nullopt);
    EXPECT_EQ(media.refusal("\\\\server\\share\\ding.wav"), std::nullopt);
    EXPECT_EQ(media.refusal("Sounds\\ding.wav"), std::string(SystemMedia::kNotFullPath));
}

// The check runs before the write, so a typing error costs nothing: the saver stored earlier
// remains in force.
TEST_F(SystemMediaTest, AMistypedScreenSaverIsRefusedAndTheSaverStays) {
    ASSERT_TRUE(media.setScreenSaver("/savers/stars.scr"));
    EXPECT_EQ(media.getScreenSaver(), "/savers/stars.scr");
    EXPECT_FALSE(media.setScreenSaver("/savers/strs.scr"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, SystemMedia::kNotFound);
    EXPECT_EQ(media.getScreenSaver(), "/savers/stars.scr");
    // "(none)" switches it off.
    ASSERT_TRUE(media.setScreenSaver("(None)"));
    EXPECT_EQ(media.getScreenSaver(), "");
    // Switching off stores an empty value and does not delete it; a deleted one would read as
    // nullopt here.
    EXPECT_EQ(desktopValue("SCRNSAVE.EXE"), "");
}

// A saver has one home, chosen by the constructor's flag: the desktop key when false, the "boot"
// section when true. Reads and writes both go there and leave the other place alone.
TEST_F(SystemMediaTest, TheScreenSaverIsStoredByItsShortPathWhereTheSystemKeepsIt) {
    platform.fileContents["C:\\Program Files\\Savers\\Starfield.scr"] = "x";
    platform.shortPaths["C:\\Program Files\\Savers\\Starfield.scr"] =
        "C:\\PROGRA~1\\Savers\\STARFI~1.SCR";
    // Needed before the call below, because a path starting with a drive letter counts as whole
    // when the separator is a backslash.
    platform.separator = '\\';
    ASSERT_TRUE(media.setScreenSaver("C:\\Program Files\\Savers\\Starfield.scr"));
    EXPECT_EQ(desktopValue("SCRNSAVE.EXE"), "C:\\PROGRA~1\\Savers\\STARFI~1.SCR");
    EXPECT_EQ(platform.mediaValue(MV::SystemIni, "boot", "SCRNSAVE.EXE"), std::nullopt);

    // Windows 95/98 keeps it in "system.ini" and reads it only there.
    SystemMedia win9x(platform, ui, true, kBitmap);
    platform.putMediaValue(MV::SystemIni, "boot", "SCRNSAVE.EXE", "C:\\WINDOWS\\OLD.SCR");
    EXPECT_EQ(win9x.getScreenSaver(), "C:\\WINDOWS\\OLD.SCR");
    EXPECT_EQ(media.getScreenSaver(), "C:\\PROGRA~1\\Savers\\STARFI~1.SCR");
    ASSERT_TRUE(win9x.setScreenSaver("(none)"));
    EXPECT_EQ(platform.mediaValue(MV::SystemIni, "boot", "SCRNSAVE.EXE"), "");
    EXPECT_EQ(desktopValue("SCRNSAVE.EXE"), "C:\\PROGRA~1\\Savers\\STARFI~1.SCR");
}

// Sounds are addressed by event number or by table row. Rows 0 and 1 are the wallpaper and the
// saver, so event 16 is row 18 and event 21 is row 23.
TEST_F(SystemMediaTest, EventSoundsLiveUnderTheirEventsKeys) {
    ASSERT_TRUE(media.setEventSound(16, "/sounds/ding.wav")); // Mail Beep
    EXPECT_EQ(platform.mediaValue(MV::UserRegistry,
                                  "AppEvents\\Schemes\\Apps\\.Default\\MailBeep\\.Current", ""),
              "/sounds/ding.wav");
    EXPECT_EQ(media.getEventSound(16), "/sounds/ding.wav");
    EXPECT_EQ(media.currentFile(18), "/sounds/ding.wav");
    EXPECT_EQ(media.getEventSound(21), "");
    ASSERT_TRUE(media.setCurrentFile(MediaRows::kFirstSoundRow + 21, "/sounds/ding.wav"));
    EXPECT_EQ(platform.mediaValue(MV::UserRegistry,
                                  "AppEvents\\Schemes\\Apps\\.Default\\TWShred\\.Current", ""),
              "/sounds/ding.wav");
    // An empty name is accepted although it is not a whole path: it is how an event's sound is
    // taken away.
    ASSERT_TRUE(media.setEventSound(16, ""));
    EXPECT_EQ(media.getEventSound(16), "");
}

// Trying acts for real through the platform, so a file of another kind must be turned away first;
// otherwise a saver could be handed to the sound player.
TEST_F(SystemMediaTest, ATestTriesOnlyFilesOfItsKind) {
    struct Case {
        MediaKind kind;
        const char* file;
        bool tried;
    };
    const Case cases[] = {
        {MediaKind::Sound, "/sounds/ding.wav", true},
        {MediaKind::Sound, "/sounds/notes.txt", false},
        {MediaKind::Sound, "/savers/stars.scr", false},
        {MediaKind::ScreenSaver, "/sounds/ding.wav", false},
        {MediaKind::Wallpaper, "/savers/stars.scr", false},
        {MediaKind::Wallpaper, "/pictures/sea.bmp", true},
        {MediaKind::ScreenSaver, "/savers/stars.scr", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ui.messages.clear();
        EXPECT_EQ(media.tryFile(c.kind, c.file), c.tried);
        if (!c.tried) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, SystemMedia::otherKindMessage(c.kind));
            // kindRefusal gives the same answer without trying the file or showing a message.
            EXPECT_EQ(media.kindRefusal(c.kind, c.file), SystemMedia::otherKindMessage(c.kind));
        } else {
            EXPECT_EQ(media.kindRefusal(c.kind, c.file), std::nullopt);
        }
    }
    // A folder is told as one, whatever its name; a missing file of the kind as missing.
    EXPECT_EQ(media.kindRefusal(MediaKind::Wallpaper, "/pictures"),
              std::string(SystemMedia::kIsFolder));
    // The extension fits the kind, so the reason left to tell is that the file is missing.
    EXPECT_EQ(media.kindRefusal(MediaKind::Sound, "/sounds/missing.wav"),
              std::string(SystemMedia::kNotFound));
    // Exact lists prove that the refused cases reached neither the player nor the wallpaper.
    EXPECT_EQ(platform.playedSounds, std::vector<std::string>{"/sounds/ding.wav"});
    ASSERT_EQ(platform.wallpapersSet.size(), 1u);
    EXPECT_EQ(platform.wallpapersSet[0].first, "/pictures/sea.bmp");
}

// The saver is started by storing it for a moment, so the previous value has to be put back
// whether the start works or not.
TEST_F(SystemMediaTest, TestingAScreenSaverStartsItAndPutsTheOneBeforeBack) {
    // The one before need not exist any more: it comes back all the same.
    platform.putMediaValue(MV::UserRegistry, kDesktop, "SCRNSAVE.EXE", "/savers/gone.scr");
    ASSERT_TRUE(media.tryFile(MediaKind::ScreenSaver, "/savers/other.scr"));
    EXPECT_EQ(platform.screenSaverStartedWith, std::vector<std::string>{"/savers/other.scr"});
    // "/savers/gone.scr" has no file, and setScreenSaver refuses missing files, so the value
    // cannot be restored by way of its checks.
    EXPECT_EQ(media.getScreenSaver(), "/savers/gone.scr");

    platform.screenSaverStarts = false;
    EXPECT_FALSE(media.tryFile(MediaKind::ScreenSaver, "/savers/stars.scr"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, SystemMedia::kCannotStartSaver);
    EXPECT_EQ(media.getScreenSaver(), "/savers/gone.scr");
}

TEST_F(SystemMediaTest, AFailedWriteIsToldAndNotTakenForDone) {
    // The files used below exist and the wallpaper is a bitmap, so neither a refusal nor a failed
    // conversion can be the reason for the three results.
    platform.mediaWritesFail = true;
    EXPECT_FALSE(media.setEventSound(0, "/sounds/ding.wav"));
    EXPECT_FALSE(media.setWallpaper("/pictures/sea.bmp", {}, true));
    EXPECT_FALSE(media.setScreenSaver("/savers/stars.scr"));
    ASSERT_EQ(ui.messages.size(), 3u);
    for (const auto& shown : ui.messages) {
        EXPECT_EQ(shown.text, SystemMedia::kCannotStore);
    }
}

// Mode 0 gives "None" whatever the second number is; mode 1 reads as sequential, and 2 and 5 both
// as random. The second number is shown as it is, except 0 ("start-up") and 99999 ("saver start").
TEST(MediaRowsTest, HowChangeTexts) {
    struct Case {
        std::int32_t mode;
        std::int32_t when;
        const char* text;
    };
    const Case cases[] = {
        {0, 30, "None"},        {1, 30, "Seq 30"},  {2, 99999, "Random saver start"},
        {1, 0, "Seq start-up"}, {5, 7, "Random 7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MediaRows::howChangeText(c.mode, c.when), c.text);
    }
}

TEST(MediaRowsTest, EachRowHasItsOwnRotationFields) {
    Configuration config = Configuration::defaults();
    // All rows are written before any is read. Row r gets mode r + 1 and time 1000 + r, so if two
    // rows shared a field, the earlier one would read back the later one's numbers.
    for (int row = 0; row < MediaRows::kCount; ++row) {
        MediaRows::setChange(config, row, row + 1, 1000 + row);
    }
    for (int row = 0; row < MediaRows::kCount; ++row) {
        EXPECT_EQ(MediaRows::changeMode(config, row), row + 1);
        EXPECT_EQ(MediaRows::changeWhen(config, row), 1000 + row);
    }
    EXPECT_EQ(config.wallpaper.get(WallpaperInfo::wallpaperChangeMode), 1);
    EXPECT_EQ(config.wallpaper.get(WallpaperInfo::saverChangeWhen), 1001);
    // Sound fields are numbered by table row, not by event: row 23 holds mode 24, and row 2, the
    // first sound, holds time 1002.
    EXPECT_EQ(config.sound.get(SoundInfo::changeMode(23)), 24);
    EXPECT_EQ(config.sound.get(SoundInfo::changeWhen(2)), 1002);
    // A wallpaper field that belongs to no row's rotation must come through the loop untouched.
    EXPECT_EQ(config.wallpaper.get(WallpaperInfo::randomParentFolder), 0);
    EXPECT_EQ(MediaRows::sourceName(0), "Wallpaper");
    EXPECT_EQ(MediaRows::sourceName(1), "Screensaver");
    EXPECT_EQ(MediaRows::sourceName(14), "Open App");
    EXPECT_EQ(MediaRows::sourceName(23), "Recycle");
}

} // namespace
} // namespace tarn
