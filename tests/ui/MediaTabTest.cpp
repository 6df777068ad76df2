/*
 * Drives the media tab and its file dialog against a fake platform and a scripted user interface,
 * then checks what was written and shown. Registry values and configuration records are seeded
 * first. The tab reads them into its table when it becomes active, and its Edit opens a modal
 * dialog whose OK sends the file to the system and the rotation to the records. Other tests build
 * the dialog directly, without a tab. There the accepted file comes back through the string given
 * to the constructor, and a tested wallpaper reaches the fake desktop before OK or Cancel is
 * decided.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/ConfigApp.h"
#include "pages/MediaTab.h"
#include "pages/MediaTableModel.h"
#include "pages/SetMediaFileDialog.h"
#include "pages/SystemMedia.h"
#include "platform/FakePlatform.h"
#include "session/ConfigSession.h"
#include "support/ScriptedUserInterface.h"
#include "ui/ListRowDelegate.h"
#include "ui/ReportListView.h"

namespace tarn {
namespace {

using MV = Platform::MediaValues;
// Registry key, in the user's part, under which the tests seed the wallpaper, the screen saver and
// the name of a JPEG wallpaper.
constexpr const char* kDesktop = "Control Panel\\Desktop";
constexpr const char* kMailBeepKey = "AppEvents\\Schemes\\Apps\\.Default\\MailBeep\\.Current";
// Must stay in step with kMailBeepKey: the tests seed the sound through the key and read it back
// through this row, whose first cell has to read "Mail Beep".
constexpr int kMailBeepRow = 18;

// Shared starting state: default records, six existing files, and a wallpaper, a screen saver and
// a mail sound already set in the system. GoogleTest builds a new fixture for each test, so
// recorded messages, played sounds and set wallpapers start empty every time.
class MediaTabTest : public ::testing::Test {
protected:
    MediaTabTest()
        : app(platform, ui, PathStyle::Posix),
          session(app.platform(), app.ui(), app.values(), app.config()),
          media(platform, ui, false, "/cfg/!twk_tmp.bmp") {
        app.config() = Configuration::defaults();
        // The same path that media was built with. The tab works from the application's values and
        // the directly built dialogs from media, so the two have to agree on where the scratch
        // bitmap lies.
        app.values().tempBitmapPath = "/cfg/!twk_tmp.bmp";
        // The files that exist on the fake platform. The contents are a mere placeholder, as these
        // tests depend on the names and extensions. A path left out here, such as
        // "/savers/strs.scr", is refused as not found.
        for (const char* file : {"/pictures/sea.bmp", "/pictures/hill.bmp", "/pictures/dusk.jpg",
                                 "/savers/stars.scr", "/sounds/ding.wav", "/sounds/mail.wav"}) {
            platform.fileContents[file] = "x";
        }
        platform.putMediaValue(MV::UserRegistry, kDesktop, "Wallpaper", "/pictures/sea.bmp");
        platform.putMediaValue(MV::UserRegistry, kDesktop, "SCRNSAVE.EXE", "/savers/stars.scr");
        platform.putMediaValue(MV::UserRegistry, kMailBeepKey, "", "/sounds/mail.wav");
    }

    // Finds a child widget by its object name, so renaming a control in the dialog or tab breaks
    // the tests here. The name is added to the failure text to tell which control was missing. The
    // check is a non-fatal one because GoogleTest's fatal assertions can't be used in a function
    // that returns a value.
    template <class T> static T* control(QWidget& parent, const char* name) {
        auto* w = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Runs the tab's Edit with `answer` acting in the dialog once it shows.
    void editWith(MediaTab& page, std::function<void(SetMediaFileDialog&)> answer) {
        // Queued before the dialog exists, because editSelected doesn't return until the dialog is
        // closed. The zero timer fires once the dialog's own event loop runs, and by then it is
        // the active modal widget.
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<SetMediaFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
            // An OK that was refused leaves the dialog open, and the call below would then wait
            // for ever. Rejecting it lets the test go on to fail on its own checks.
            if (dialog->isVisible()) {
                dialog->reject(); // never left open
            }
        });
        // Blocks until the queued answer has closed the dialog, so the caller can check the
        // results on the next line.
        page.editSelected();
    }

    // The order matters, since members are built in the order they are declared: app takes
    // platform and ui, session takes parts of app, and media takes platform and ui. Moving a
    // member above one that it refers to would hand over an object not yet built.
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    ConfigApp app;
    ConfigSession session;
    SystemMedia media;
};

TEST_F(MediaTabTest, TheTabShowsEachRowFromTheRecordsAndTheSystem) {
    Configuration& c = app.config();
    // Mode 2 reads as "Random" in the table and mode 1 as "Seq". The second number follows as
    // text: 99999 gives "saver start", 0 gives "start-up", and another value such as 30 is shown
    // as it is.
    c.wallpaper.set(WallpaperInfo::wallpaperChangeMode, 2);
    c.wallpaper.set(WallpaperInfo::wallpaperChangeWhen, 99999);
    c.wallpaper.set(WallpaperInfo::saverChangeMode, 1);
    c.wallpaper.set(WallpaperInfo::saverChangeWhen, 30);
    // The system's wallpaper is now the scratch bitmap itself. The tab recognises that path and
    // shows the JPEG it was made from, so row 0 must read "/pictures/dusk.jpg" and not the
    // bitmap's name.
    platform.putMediaValue(MV::UserRegistry, kDesktop, "Wallpaper", "/cfg/!twk_tmp.bmp");
    platform.putMediaValue(MV::UserRegistry, kDesktop, "TarnwickJpegFile", "/pictures/dusk.jpg");
    MediaTab page(session, false);
    page.onSetActive();
    MediaTableModel& model = page.model();
    ASSERT_EQ(model.rowCount(), 24);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "File name");
    EXPECT_EQ(model.cellText(0, 0), "Wallpaper");
    EXPECT_EQ(model.cellText(0, 1), "Random saver start");
    EXPECT_EQ(model.cellText(0, 2), "/pictures/dusk.jpg");
    EXPECT_EQ(model.cellText(1, 1), "Seq 30");
    EXPECT_EQ(model.cellText(1, 2), "/savers/stars.scr");
    EXPECT_EQ(model.cellText(kMailBeepRow, 0), "Mail Beep");
    // No rotation was set for this row, so the default records give "None" although the row has a
    // sound file.
    EXPECT_EQ(model.cellText(kMailBeepRow, 1), "None");
    EXPECT_EQ(model.cellText(kMailBeepRow, 2), "/sounds/mail.wav");
    // The last of the 24 rows has no file in the fake system, and its cell stays empty.
    EXPECT_EQ(model.cellText(23, 2), "");
    EXPECT_FALSE(model.data(model.index(5, 0), Qt::DecorationRole).value<QIcon>().isNull());

    auto* edit = control<QPushButton>(page, "edit");
    EXPECT_FALSE(edit->isEnabled());
    page.list()->selectRow(7);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(page.selectedRow(), 7);

    // Entering the tab again shows what the records and the system hold now.
    c.sound.set(SoundInfo::changeMode(kMailBeepRow), 1);
    c.sound.set(SoundInfo::changeWhen(kMailBeepRow), 0);
    platform.putMediaValue(MV::UserRegistry, kMailBeepKey, "", "/sounds/ding.wav");
    page.onSetActive();
    // Activating the tab again drops the selection, and Edit goes back to disabled with it, so
    // Edit can't act on a row chosen before the refresh.
    EXPECT_EQ(page.selectedRow(), -1);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(model.cellText(kMailBeepRow, 1), "Seq start-up");
    EXPECT_EQ(model.cellText(kMailBeepRow, 2), "/sounds/ding.wav");
}

// Guards the widths of the first two columns: a text that is too wide would come back from fitText
// altered, so getting the same text back proves that it fits. The wallpaper is given "Random saver
// start" to put a long text in the second column.
TEST_F(MediaTabTest, TheSourceAndChangeColumnsShowTheirTextsWhole) {
    app.config().wallpaper.set(WallpaperInfo::wallpaperChangeMode, 2);
    app.config().wallpaper.set(WallpaperInfo::wallpaperChangeWhen, 99999);
    MediaTab page(session, false);
    page.show();
    page.onSetActive();
    ReportListView* list = page.list();
    const int room = list->columnRoom();
    // With no room at all, the comparison of the widths at the end would prove nothing.
    ASSERT_GT(room, 0);
    // The room each cell paints its text in: inside the first column's label, or inside the
    // cell.
    const ListRowDelegate& delegate = *list->rowDelegate();
    // The first column loses the space left of its label and an inset on both sides of the text.
    // The second loses just its own inset on both sides. These sums have to follow the delegate's
    // painting, or the test measures a room that isn't the real one.
    const int rooms[] = {list->columnWidth(0) - delegate.labelLeft(0) -
                             2 * ListRowDelegate::kFirstTextInset,
                         list->columnWidth(1) - 2 * ListRowDelegate::kTextInset};
    for (int column : {0, 1}) {
        for (int row = 0; row < page.model().rowCount(); ++row) {
            const QString text = page.model().cellText(row, column);
            EXPECT_EQ(ListRowDelegate::fitText(list->font(), text, rooms[column]), text);
        }
    }
    // The file names have what is left of the list.
    EXPECT_EQ(list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2), room);
}

// An accepted edit goes two ways: the file to the system straight away, the rotation to the
// configuration records. The table must show both without the tab being activated again.
TEST_F(MediaTabTest, EditingARowSetsTheSystemAtOnceAndTheRotationInTheRecords) {
    MediaTab page(session, false);
    page.onSetActive();
    page.list()->selectRow(kMailBeepRow);
    // Collects the action names that the page emits. Comparing the whole list later also proves
    // that one accepted edit is announced exactly once.
    QStringList steps;
    QObject::connect(&page, &SheetPage::edited,
                     [&steps](const QString& action) { steps << action; });
    editWith(page, [](SetMediaFileDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>("file")->text(), "/sounds/mail.wav");
        dialog.findChild<QLineEdit*>("file")->setText("/sounds/ding.wav");
        // The index matches the stored mode: entry 2 is stored as 2 and shown as "Random", so with
        // the interval 45 the cell reads "Random 45".
        dialog.findChild<QComboBox*>("howToChange")->setCurrentIndex(2);
        dialog.findChild<QComboBox*>("interval")->setCurrentText("45");
        dialog.accept();
    });
    EXPECT_EQ(platform.mediaValue(MV::UserRegistry, kMailBeepKey, ""), "/sounds/ding.wav");
    EXPECT_EQ(app.config().sound.get(SoundInfo::changeMode(kMailBeepRow)), 2);
    EXPECT_EQ(app.config().sound.get(SoundInfo::changeWhen(kMailBeepRow)), 45);
    EXPECT_EQ(page.model().cellText(kMailBeepRow, 1), "Random 45");
    EXPECT_EQ(page.model().cellText(kMailBeepRow, 2), "/sounds/ding.wav");
    EXPECT_TRUE(platform.playedSounds.empty()); // nothing was tried
    EXPECT_EQ(steps, QStringList{"Set media file"});

    // A JPEG wallpaper shows by its own name afterwards.
    page.list()->selectRow(0);
    editWith(page, [](SetMediaFileDialog& dialog) {
        dialog.findChild<QLineEdit*>("file")->setText("/pictures/dusk.jpg");
        dialog.accept();
    });
    ASSERT_EQ(platform.wallpapersSet.size(), 1u);
    // The system is given the converted bitmap, not the JPEG. The cell can show the JPEG's name
    // only because the tab knows the scratch path again when it reads the wallpaper back.
    EXPECT_EQ(platform.wallpapersSet[0].first, "/cfg/!twk_tmp.bmp");
    EXPECT_EQ(page.model().cellText(0, 2), "/pictures/dusk.jpg");
}

// Started on a configuration named without its folder, start-up names the scratch bitmap
// "home!twk_tmp.bmp" with no folder. The system's wallpaper must name a file wherever it is
// read, and the tab must know the bitmap again to show the JPEG.
TEST_F(MediaTabTest, AJpegWallpaperOfAConfigurationNamedWithoutFolderIsAFullPath) {
    // Replaces the fixture's full paths before the page is built and activated, so that the page
    // works from names without a folder.
    app.values().configPath = "home.tcf";
    app.values().tempBitmapPath = "home!twk_tmp.bmp";
    MediaTab page(session, false);
    page.onSetActive();
    page.list()->selectRow(0);
    editWith(page, [](SetMediaFileDialog& dialog) {
        dialog.findChild<QLineEdit*>("file")->setText("/pictures/dusk.jpg");
        dialog.accept();
    });
    // The expected path is the current folder plus the bare scratch name, without the
    // configuration's "home" in front. With a current folder of /work, "home!twk_tmp.bmp" has to
    // become "/work/!twk_tmp.bmp".
    const std::string beside = QDir::current().filePath("!twk_tmp.bmp").toStdString();
    ASSERT_EQ(platform.jpegConversions.size(), 1u);
    // The conversion's target and the wallpaper that is set must be the same full path, or the
    // system would be pointed at a file that was never written.
    EXPECT_EQ(platform.jpegConversions[0].second, beside);
    ASSERT_EQ(platform.wallpapersSet.size(), 1u);
    EXPECT_EQ(platform.wallpapersSet[0].first, beside);
    EXPECT_EQ(page.model().cellText(0, 2), "/pictures/dusk.jpg");
}

// A name that differs from the opened one just in upper and lower case counts as unchanged. It is
// neither looked up nor written, while the rotation chosen along with it is still stored.
TEST_F(MediaTabTest, TheSameFileInOtherLettersChangesOnlyTheRotation) {
    MediaTab page(session, false);
    page.onSetActive();
    page.list()->selectRow(1);
    editWith(page, [](SetMediaFileDialog& dialog) {
        dialog.findChild<QLineEdit*>("file")->setText("/SAVERS/Stars.SCR"); // no such file
        dialog.findChild<QComboBox*>("howToChange")->setCurrentIndex(1);
        dialog.accept();
    });
    EXPECT_TRUE(ui.messages.empty());
    // The system keeps its own spelling, which shows that the typed one was not written over it.
    EXPECT_EQ(platform.mediaValue(MV::UserRegistry, kDesktop, "SCRNSAVE.EXE"), "/savers/stars.scr");
    EXPECT_EQ(app.config().wallpaper.get(WallpaperInfo::saverChangeMode), 1);
    EXPECT_EQ(page.model().cellText(1, 1), "Seq start-up");

    // Cancel keeps the records as they were.
    const auto before = app.config().wallpaper.bytes;
    editWith(page, [](SetMediaFileDialog& dialog) {
        dialog.findChild<QComboBox*>("howToChange")->setCurrentIndex(2);
        dialog.reject();
    });
    EXPECT_EQ(app.config().wallpaper.bytes, before);
}

// Checks how a stored interval is turned into a list entry on opening, and back into a number on
// OK, for the three kinds of row.
TEST_F(MediaTabTest, TheDialogOpensAndStoresEachKindsValues) {
    struct Case {
        int row;
        std::int32_t when;
        const char* shown;   // the interval entry selected on opening
        const char* chosen;  // then chosen
        std::int32_t stored; // what OK stores
        const char* label;
        bool parentBox;
    };
    // The entry "1" is stored differently by kind. A screen saver opened with 99999 shows "1" and
    // stores 99999 again, while a wallpaper opened with the same 99999 also shows "1" but stores
    // 1. A sound holding 7 opens on "Startup", and choosing "Startup" stores 0.
    const Case cases[] = {
        {1, 99999, "1", "1", 99999, "Enter screensaver &file", false},
        {1, 1, "1", "10", 10, "Enter screensaver &file", false},
        {0, 99999, "1", "1", 1, "Enter wallpaper &file", true},
        {kMailBeepRow, 7, "Startup", "1", 1, "Enter sound &file", false},
        {2, 720, "720", "Startup", 0, "Enter sound &file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Row 1 appears twice in the table, so the row alone would not tell which case failed.
        SCOPED_TRACE(c.when);
        Configuration& config = app.config();
        MediaRows::setChange(config, c.row, 1, c.when);
        // A sound is passed even for the wallpaper and screen saver rows. OK still goes through,
        // because a file left as it was on opening isn't checked for its kind.
        std::string file = "/sounds/ding.wav";
        SetMediaFileDialog dialog(config, media, ui, c.row, file);
        EXPECT_EQ(dialog.windowTitle(), "Set media file");
        EXPECT_EQ(control<QLabel>(dialog, "fileLabel")->text(), c.label);
        // The dialog is never shown here, so isVisible would be false for every control.
        // isVisibleTo asks whether the box would appear if the dialog did.
        EXPECT_EQ(control<QCheckBox>(dialog, "randomParent")->isVisibleTo(&dialog), c.parentBox);
        EXPECT_EQ(control<QCheckBox>(dialog, "randomParent")->isEnabled(), c.parentBox);
        EXPECT_EQ(control<QComboBox>(dialog, "howToChange")->currentText(), "Sequential");
        auto* interval = control<QComboBox>(dialog, "interval");
        ASSERT_EQ(interval->count(), 18);
        EXPECT_EQ(interval->currentText(), c.shown);
        interval->setCurrentText(c.chosen);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(MediaRows::changeMode(config, c.row), 1);
        EXPECT_EQ(MediaRows::changeWhen(config, c.row), c.stored);
    }
}

// An empty path and the text "(none)" stand for each other: the dialog shows the one for the other
// and turns it back on OK. The parent folder box is loaded from the wallpaper record and stored on
// OK, for the wallpaper row alone.
TEST_F(MediaTabTest, AnEmptyFileOpensAsNoneAndTheParentFolderBoxIsTheWallpapers) {
    Configuration& config = app.config();
    config.wallpaper.set(WallpaperInfo::randomParentFolder, 1);
    std::string file;
    {
        SetMediaFileDialog dialog(config, media, ui, 0, file);
        EXPECT_EQ(control<QLineEdit>(dialog, "file")->text(), "(none)");
        auto* parent = control<QCheckBox>(dialog, "randomParent");
        EXPECT_TRUE(parent->isChecked());
        parent->setChecked(false);
        dialog.accept();
    }
    EXPECT_EQ(file, "");
    EXPECT_EQ(config.wallpaper.get(WallpaperInfo::randomParentFolder), 0);
    // A sound's dialog leaves it alone.
    config.wallpaper.set(WallpaperInfo::randomParentFolder, 1);
    file = "/sounds/mail.wav";
    {
        SetMediaFileDialog dialog(config, media, ui, 5, file);
        // The capitals show that the word is recognised whatever its case. Otherwise it would be
        // taken for a file name and refused.
        control<QLineEdit>(dialog, "file")->setText("(NONE)");
        dialog.accept();
    }
    EXPECT_EQ(file, "");
    EXPECT_EQ(config.wallpaper.get(WallpaperInfo::randomParentFolder), 1);
}

// The file is checked before anything is stored, so a refused OK changes neither the caller's
// string nor the records, and the dialog can be corrected and accepted.
TEST_F(MediaTabTest, OkRefusesAMistypedFileAndStaysOpen) {
    const Configuration before = app.config();
    std::string file = "/savers/stars.scr";
    SetMediaFileDialog dialog(app.config(), media, ui, 1, file);
    control<QLineEdit>(dialog, "file")->setText("/savers/strs.scr");
    // Chosen before the refused OK to prove that the rotation isn't stored on its own. The choice
    // stays in the dialog, and the second OK stores it as mode 2.
    control<QComboBox>(dialog, "howToChange")->setCurrentIndex(2);
    dialog.accept();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, SystemMedia::kNotFound);
    EXPECT_EQ(ui.messages[0].second, "/savers/strs.scr");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(file, "/savers/stars.scr");
    EXPECT_EQ(app.config().wallpaper.bytes, before.wallpaper.bytes);
    // Mended, it goes through.
    control<QLineEdit>(dialog, "file")->setText("(none)");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(file, "");
    EXPECT_EQ(app.config().wallpaper.get(WallpaperInfo::saverChangeMode), 2);
}

// OK refuses what a Test refuses, with the same message, so nothing of the wrong kind reaches
// the desktop; a folder is told as a folder.
TEST_F(MediaTabTest, OkRefusesWhatATestRefuses) {
    struct Case {
        int row;
        const char* typed;
        std::string message;
    };
    const Case cases[] = {
        {0, "/sounds/ding.wav", SystemMedia::otherKindMessage(MediaKind::Wallpaper)},
        {1, "/pictures/sea.bmp", SystemMedia::otherKindMessage(MediaKind::ScreenSaver)},
        {kMailBeepRow, "/savers/stars.scr", SystemMedia::otherKindMessage(MediaKind::Sound)},
        {0, "/pictures", SystemMedia::kIsFolder},
    };
    // Indexing creates an empty listing, and that alone makes "/pictures" a folder on the fake
    // platform.
    platform.folderListings["/pictures"];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.messages.clear();
        // Starting from no file makes every typed path a change, so OK has to check it rather than
        // pass it as the file it opened with.
        std::string file;
        SetMediaFileDialog dialog(app.config(), media, ui, c.row, file);
        control<QLineEdit>(dialog, "file")->setText(QString::fromLatin1(c.typed));
        dialog.test();
        dialog.accept();
        // One message from the test and one from OK. The list is cleared for each case, so the two
        // can be compared by position.
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_EQ(ui.messages[1].text, c.message);
        EXPECT_EQ(ui.messages[1].second, c.typed);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(file, "");
        dialog.reject();
    }
    // Checked after the rejects as well: where no test got as far as the desktop, Cancel has
    // nothing to put back and sets no wallpaper.
    EXPECT_TRUE(platform.wallpapersSet.empty());
    EXPECT_TRUE(platform.playedSounds.empty());
}

TEST_F(MediaTabTest, BrowseAndTestTriesEachHighlightedFileAndACancelPutsTheWallpaperBack) {
    std::string file = "/pictures/sea.bmp";
    SetMediaFileDialog dialog(app.config(), media, ui, 0, file);
    // Passing over a sound says nothing; each picture goes on the desktop as it is highlighted.
    ui.highlightedFiles = {{"/pictures/hill.bmp", "/sounds/ding.wav", "/pictures/dusk.jpg"}};
    // Each call of the chooser takes the next answer and the next list of highlighted files. An
    // empty answer means the chooser was cancelled.
    ui.openFileAnswers = {std::nullopt};
    dialog.browseAndTest();
    EXPECT_TRUE(ui.messages.empty());
    // Two pictures tried and one put back: hill, the bitmap made from dusk, then sea. The sound
    // between them adds nothing.
    ASSERT_EQ(platform.wallpapersSet.size(), 3u);
    EXPECT_EQ(platform.wallpapersSet[0].first, "/pictures/hill.bmp");
    EXPECT_EQ(platform.wallpapersSet[1].first, "/cfg/!twk_tmp.bmp"); // the JPEG's bitmap
    // Cancelled: the wallpaper of before is back, and the edit is unchanged.
    EXPECT_EQ(platform.wallpapersSet[2].first, "/pictures/sea.bmp");
    EXPECT_EQ(media.getWallpaper(), "/pictures/sea.bmp");
    EXPECT_EQ(control<QLineEdit>(dialog, "file")->text(), "/pictures/sea.bmp");

    // Chosen: the last one highlighted is not tried twice; one typed into the chooser is tried.
    platform.wallpapersSet.clear();
    // The first round highlights hill and chooses it, which makes one setting in all. The second
    // highlights hill again, then returns sea, which was never highlighted and so is tried after
    // the chooser closes. That adds two and brings the count to three.
    ui.highlightedFiles = {{"/pictures/hill.bmp"}, {"/pictures/hill.bmp"}};
    ui.openFileAnswers = {std::string("/pictures/hill.bmp"), std::string("/pictures/sea.bmp")};
    dialog.browseAndTest();
    EXPECT_EQ(control<QLineEdit>(dialog, "file")->text(), "/pictures/hill.bmp");
    EXPECT_EQ(platform.wallpapersSet.size(), 1u);
    dialog.browseAndTest();
    EXPECT_EQ(platform.wallpapersSet.size(), 3u);
    EXPECT_EQ(media.getWallpaper(), "/pictures/sea.bmp");
    // Cancelling the dialog after the chooser's OK still puts the first wallpaper back.
    control<QLineEdit>(dialog, "file")->setText("/pictures/hill.bmp");
    dialog.test();
    dialog.reject();
    EXPECT_EQ(media.getWallpaper(), "/pictures/sea.bmp");
    // Tests and choosers change the desktop and the edit field, but the caller's string is written
    // on OK alone.
    EXPECT_EQ(file, "/pictures/sea.bmp");
}

// Cancel restores the wallpaper when a test has changed it, whatever the edit field says by then,
// and sets nothing when there is nothing to undo.
TEST_F(MediaTabTest, CancelPutsBackAWallpaperATestChanged) {
    std::string file = "/pictures/sea.bmp";
    {
        // Typing another file and cancelling tries nothing and sets nothing.
        SetMediaFileDialog dialog(app.config(), media, ui, 0, file);
        control<QLineEdit>(dialog, "file")->setText("/pictures/hill.bmp");
        dialog.reject();
        EXPECT_TRUE(platform.wallpapersSet.empty());
    }
    {
        SetMediaFileDialog dialog(app.config(), media, ui, 0, file);
        control<QLineEdit>(dialog, "file")->setText("/pictures/hill.bmp");
        dialog.test();
        EXPECT_EQ(media.getWallpaper(), "/pictures/hill.bmp");
        // Even with the first file typed back, the tested one is not left on the desktop.
        control<QLineEdit>(dialog, "file")->setText("/pictures/sea.bmp");
        dialog.reject();
        EXPECT_EQ(media.getWallpaper(), "/pictures/sea.bmp");
        // Exactly two settings: the test itself and the one that puts sea back.
        ASSERT_EQ(platform.wallpapersSet.size(), 2u);
        EXPECT_EQ(platform.wallpapersSet[1].first, "/pictures/sea.bmp");
    }
    EXPECT_EQ(file, "/pictures/sea.bmp");
    platform.wallpapersSet.clear();
    {
        // Testing the file it opened with changes nothing on Cancel.
        SetMediaFileDialog dialog(app.config(), media, ui, 0, file);
        dialog.test();
        dialog.reject();
        // The single setting is the test. The desktop already shows the first wallpaper, so Cancel
        // doesn't set it a second time.
        EXPECT_EQ(platform.wallpapersSet.size(), 1u);
    }
    {
        // A wallpaper that was none comes back as none.
        std::string none;
        // Done before the dialog is built, so that the wallpaper to go back to is none and not the
        // fixture's sea.bmp.
        platform.putMediaValue(MV::UserRegistry, kDesktop, "Wallpaper", "");
        platform.wallpapersSet.clear();
        SetMediaFileDialog dialog(app.config(), media, ui, 0, none);
        control<QLineEdit>(dialog, "file")->setText("/pictures/hill.bmp");
        dialog.test();
        dialog.reject();
        ASSERT_EQ(platform.wallpapersSet.size(), 2u);
        EXPECT_EQ(platform.wallpapersSet[1].first, "");
        EXPECT_EQ(media.getWallpaper(), "");
    }
}

// Choosing a sound with plain Browse must not play it. Sounds are played by Browse and test once a
// file is chosen, or by the Test button.
TEST_F(MediaTabTest, FilesAreTriedOnlyOnAnExplicitTest) {
    std::string file = "/sounds/mail.wav";
    SetMediaFileDialog dialog(app.config(), media, ui, kMailBeepRow, file);
    // Used up in order by the four chooser calls below: Browse cancelled, Browse with ding, Browse
    // and test cancelled, Browse and test with mail. Just the last of them plays a sound.
    ui.openFileAnswers = {std::nullopt, std::string("/sounds/ding.wav"), std::nullopt,
                          std::string("/sounds/mail.wav")};
    dialog.browse(); // cancelled
    EXPECT_EQ(control<QLineEdit>(dialog, "file")->text(), "/sounds/mail.wav");
    dialog.browse();
    EXPECT_EQ(control<QLineEdit>(dialog, "file")->text(), "/sounds/ding.wav");
    dialog.browseAndTest(); // cancelled
    EXPECT_TRUE(platform.playedSounds.empty());
    dialog.browseAndTest();
    EXPECT_EQ(control<QLineEdit>(dialog, "file")->text(), "/sounds/mail.wav");
    EXPECT_EQ(platform.playedSounds, std::vector<std::string>{"/sounds/mail.wav"});
    control<QPushButton>(dialog, "test")->click();
    // The button tries the file now in the edit field, so the count goes from one to two.
    EXPECT_EQ(platform.playedSounds.size(), 2u);

    ASSERT_EQ(ui.openFileRequests.size(), 4u);
    EXPECT_EQ(ui.openFileRequests[0].startPath, "/sounds/mail.wav");
    // The chooser starts from the path in the edit field, not from the file the dialog opened
    // with. By the third call the second Browse had put ding there.
    EXPECT_EQ(ui.openFileRequests[2].startPath, "/sounds/ding.wav");
    const std::vector<FileFilter>& filters = ui.openFileRequests[0].filters;
    // The filters follow the row's kind: its own files come first, then all files. That second
    // filter lets a file of another kind be picked, so the kind is checked again when the file is
    // tried.
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].caption, "Sound files (*.wav)");
    EXPECT_EQ(filters[0].patterns, "*.wav");
    EXPECT_EQ(filters[1].caption, "All Files (*.*)");

    // Another kind's file is not tried.
    control<QLineEdit>(dialog, "file")->setText("/pictures/sea.bmp");
    dialog.test();
    // The count stays at two and one message appears, so the picture was refused before anything
    // was played.
    EXPECT_EQ(platform.playedSounds.size(), 2u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Only sound files (*.wav) can be used:\r");

    control<QPushButton>(dialog, "help")->click();
    EXPECT_EQ(ui.helpTopics, std::vector<int>{116});
    dialog.reject();
}

} // namespace
} // namespace tarn
