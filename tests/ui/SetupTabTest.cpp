/*
 * Drives the setup tab and the dialogs it opens against a fake platform and a scripted user
 * interface, and compares the configuration records before and after. A tab is used in one order:
 * onSetActive fills the controls from the configuration, the test edits them, and onKillActive
 * writes them back. The dialogs write on accept and leave the records alone on reject. Most checks
 * compare whole byte arrays, so a write to a neighbouring field fails as surely as a wrong value.
 * Answers for file choosers and the point of a Cancel are set on the scripted interface before the
 * call that uses them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/ConfigApp.h"
#include "lists/ListTextExport.h"
#include "lists/ListTextImport.h"
#include "pages/AdvancedSetupDialog.h"
#include "pages/CheckConfigurationDialog.h"
#include "pages/ExplorerOptions.h"
#include "pages/SetupTab.h"
#include "platform/FakePlatform.h"
#include "session/ConfigSession.h"
#include "shared/ByteOrder.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "ui/NumberField.h"

namespace tarn {
namespace {

using G = GlobalSettings;

// Supplies a configuration in which nearly every byte is distinctive, with valid values on top for
// the fields that the controls show.
class SetupTabTest : public ::testing::Test {
protected:
    SetupTabTest()
        : app(platform, ui, PathStyle::Posix),
          session(app.platform(), app.ui(), app.values(), app.config()) {
        // The session already exists when this body runs. It works on the same configuration
        // object as app, so a tab built from it shows the values set below.
        app.values() = deriveFileNames(dir.file("home.tcf"), "tarnconf", PathStyle::Posix);
        Configuration& c = app.config();
        c = Configuration::defaults();
        for (std::size_t i = 0; i < c.global.bytes.size(); ++i) {
            // The cast keeps the low eight bits: i = 7 gives 270, stored as 14. The varied pattern
            // makes a stray write visible, which zeros could hide. The named fields have to be set
            // after these loops, or the pattern would overwrite them.
            c.global.bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
        }
        for (std::size_t i = 0; i < c.task.bytes.size(); ++i) {
            c.task.bytes[i] = static_cast<std::uint8_t>(i * 53 + 5);
        }
        c.task.set(TaskInfo::cursorToButton, 2);
        c.global.set(G::trackExplorerWindows, 1);
        c.global.set(G::closeExplorerAtShutdown, 0);
        // The three hex digits hold force 2, sort 2 stored as 3, and view 3 stored as 4.
        c.global.setUnsigned(G::explorerOptions, 0x234);
        c.strings[ConfigStrings::cursorToButtonExceptions] = "Excel*";
        c.strings[ConfigStrings::defaultButtonWindows] = "Setup*";
        // A text this long fills its field, and the configuration check counts that as one of its
        // findings.
        c.strings[ConfigStrings::autoTrayMinWindows] = std::string(263, 'm');
        c.strings[ConfigStrings::autoHideWindows] = "Clock";
        // Advanced setup: one valid value each, unlike the defaults.
        for (auto f : {G::includeDesktopIconsInCaptionButton, G::showAllTaskWindows,
                       G::wideConfigurationDialog, G::stopAltF4ClosingBars}) {
            c.global.set(f, 1);
        }
        for (auto f : {G::fastSendKeys, G::alwaysOnTop, G::playWavInternally}) {
            c.global.set(f, 0);
        }
        // Here and in debug, 2 stands for the third state of a check box; debug is shown as
        // partially checked.
        c.global.set(G::centerParameterDialog, 2);
        c.global.set(G::debug, 2);
        c.global.set(G::folderMenuMaxEntries, 100);
        c.global.set(G::configHoldTime, 250);
        c.global.set(G::explorerTrackingCount, 31);
        c.global.set(G::mouseScrollStepDelay, 0);
        c.global.set(G::folderMenuToolTipDelay, 4999);
        c.global.set(G::firstKeyDelay, 7);
        c.global.set(G::nextKeysDelay, 500);
        c.global.set(G::markerWindowSize, 15);
        c.global.set(G::hookDisableCode, 3);
        c.global.set(G::specialKeyStart, '<');
        c.global.set(G::specialKeyEnd, '>');
        // kNoCharacter appears in the dialog as an empty box.
        c.global.set(G::commandSeparator, G::kNoCharacter);
        c.global.set(G::parameterPrompt, '?');
        c.global.set(G::scriptVariableChar, '%');
        c.global.set(G::clipboardChar, G::kNoCharacter);
    }

    // Finds a child by object name and type. A wrong name or type is recorded with EXPECT and null
    // is returned, because the ASSERT macros can be used only in functions that return void.
    template <class T> static T* control(QWidget& parent, const char* name) {
        auto* w = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // The order of these members matters: app is constructed from platform and ui, and session
    // from what app returns. Destruction runs the other way, so nothing outlives what it was built
    // on.
    test::TempDir dir;
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    ConfigApp app;
    ConfigSession session;
};

TEST(ExplorerOptionsTest, WordsAndIndexes) {
    // 17 is 0x11. The lowest digit is the view plus one, the next the sort plus one, and the part
    // above them is the force as it stands, so all three indexes come out as 0.
    const ExplorerOptions o = ExplorerOptions::fromWord(17);
    EXPECT_EQ(o.force, 0);
    EXPECT_EQ(o.view, 0);
    EXPECT_EQ(o.sort, 0);
    // Force 2, view 3 and sort 2 give 0x200 + 0x30 + 0x4.
    EXPECT_EQ((ExplorerOptions{2, 3, 2}.toWord()), 0x234u);
    // No view bits: no selection, stored back as view 1.
    const ExplorerOptions none = ExplorerOptions::fromWord(0x210);
    EXPECT_EQ(none.view, -1);
    EXPECT_EQ(none.toWord(), 0x211u);
    // A force beyond the list shows none and is stored as "No", not spread over the word.
    const ExplorerOptions far = ExplorerOptions::fromWord(0x7F11);
    EXPECT_EQ(far.force, -1);
    EXPECT_EQ(far.toWord(), 0x011u);
}

TEST_F(SetupTabTest, LeavingUnchangedKeepsEveryByte) {
    // This is a full copy, so later writes through app do not reach it.
    const Configuration before = app.config();
    SetupTab page(session, false);
    page.onSetActive();
    // The fixture's 0x234 selects force index 2, view index 3 and sort index 2, whose texts are
    // these.
    EXPECT_EQ(control<QComboBox>(page, "force")->currentText(), "Double");
    EXPECT_EQ(control<QComboBox>(page, "view")->currentText(), "Details");
    EXPECT_EQ(control<QComboBox>(page, "sort")->currentText(), "Type");
    ASSERT_TRUE(page.onKillActive());
    EXPECT_EQ(app.config().global.bytes, before.global.bytes);
    EXPECT_EQ(app.config().task.bytes, before.task.bytes);
    EXPECT_EQ(app.config().strings, before.strings);
}

TEST_F(SetupTabTest, EachControlWritesItsField) {
    SetupTab page(session, false);
    // Each case names a control, edits it on the tab, and makes the same change directly on a copy
    // of the records, which gives the result to compare with.
    struct Case {
        const char* control;
        std::function<void()> change;
        std::function<void(Configuration&)> expect;
    };
    // The explorer cases start from 0x234 and may change one digit each: force 3 gives 0x334, view
    // 0 gives 0x231 and sort 3 gives 0x244.
    const Case cases[] = {
        {"cursorToButton",
         [&] { control<QCheckBox>(page, "cursorToButton")->setCheckState(Qt::Unchecked); },
         [](Configuration& c) { c.task.set(TaskInfo::cursorToButton, 0); }},
        {"trackExplorer", [&] { control<QCheckBox>(page, "trackExplorer")->setChecked(false); },
         [](Configuration& c) { c.global.set(G::trackExplorerWindows, 0); }},
        {"closeExplorer", [&] { control<QCheckBox>(page, "closeExplorer")->setChecked(true); },
         [](Configuration& c) { c.global.set(G::closeExplorerAtShutdown, 1); }},
        {"force", [&] { control<QComboBox>(page, "force")->setCurrentIndex(3); },
         [](Configuration& c) { c.global.setUnsigned(G::explorerOptions, 0x334); }},
        {"view", [&] { control<QComboBox>(page, "view")->setCurrentIndex(0); },
         [](Configuration& c) { c.global.setUnsigned(G::explorerOptions, 0x231); }},
        {"sort", [&] { control<QComboBox>(page, "sort")->setCurrentIndex(3); },
         [](Configuration& c) { c.global.setUnsigned(G::explorerOptions, 0x244); }},
        {"cursorExceptions",
         [&] { control<QLineEdit>(page, "cursorExceptions")->setText(QStringLiteral("A")); },
         [](Configuration& c) { c.strings[ConfigStrings::cursorToButtonExceptions] = "A"; }},
        {"defaultButton",
         [&] { control<QLineEdit>(page, "defaultButton")->setText(QStringLiteral("B")); },
         [](Configuration& c) { c.strings[ConfigStrings::defaultButtonWindows] = "B"; }},
        {"autoTrayMin",
         [&] { control<QLineEdit>(page, "autoTrayMin")->setText(QStringLiteral("C")); },
         [](Configuration& c) { c.strings[ConfigStrings::autoTrayMinWindows] = "C"; }},
        {"autoHide", [&] { control<QLineEdit>(page, "autoHide")->setText(QStringLiteral("D")); },
         [](Configuration& c) { c.strings[ConfigStrings::autoHideWindows] = "D"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const Configuration before = app.config();
        // One tab serves every case, so its controls must be loaded again here. Without this the
        // edit of the case before would still be in its control and be written a second time.
        page.onSetActive();
        c.change();
        ASSERT_TRUE(page.onKillActive());
        Configuration expected = before;
        c.expect(expected);
        EXPECT_EQ(app.config().global.bytes, expected.global.bytes);
        EXPECT_EQ(app.config().task.bytes, expected.task.bytes);
        EXPECT_EQ(app.config().strings, expected.strings);
        // Puts the records back so that each case starts from the fixture's values; the controls
        // follow at the next onSetActive.
        app.config() = before;
    }
}

TEST_F(SetupTabTest, TheButtonsPostToTheRunningUtilityOnly) {
    SetupTab page(session, false);
    page.showAllBars();
    // With no main window there is nowhere to post to, and the button stays silent instead of
    // reporting it.
    EXPECT_TRUE(platform.posted.empty());
    EXPECT_TRUE(ui.messages.empty());
    const WindowHandle main = platform.addWindow(kMainWindowClass, app.values().mainWindowTitle);
    page.showAllBars();
    page.saveDesktopIcons();
    page.restoreDesktopIcons();
    const std::vector<FakePlatform::Message> expected = {
        {main, msg::kShowAllBars, 0, 0},
        {main, msg::kSaveDesktopIcons, 0, 0},
        {main, msg::kRestoreDesktopIcons, 0, 0},
    };
    // Comparing the whole queue also proves that the first call, made before the window existed,
    // was not posted late.
    EXPECT_EQ(platform.posted, expected);
}

TEST_F(SetupTabTest, TheButtonsReachTheUtilityOfThisFileFirstElseAnyUtility) {
    SetupTab page(session, false);
    // This window has the right class but another title, so it serves only as long as no window
    // with this file's title is there.
    const WindowHandle other = platform.addWindow(kMainWindowClass, "Tarnwick other");
    page.showAllBars();
    // The window with the matching title is added second and still wins, so the choice does not
    // rest on the order of the windows.
    const WindowHandle own = platform.addWindow(kMainWindowClass, app.values().mainWindowTitle);
    page.saveDesktopIcons();
    page.restoreDesktopIcons();
    const std::vector<FakePlatform::Message> expected = {
        {other, msg::kShowAllBars, 0, 0}, // none uses this file yet
        {own, msg::kSaveDesktopIcons, 0, 0},
        {own, msg::kRestoreDesktopIcons, 0, 0},
    };
    EXPECT_EQ(platform.posted, expected);
}

TEST_F(SetupTabTest, ExportThenImportThroughTheChoosers) {
    {
        // Two lists to carry through the text.
        const std::string seed = dir.file("seed.txt");
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before importLists opens it.
        std::ofstream(seed) << "[Tools]\n\"Edit\" 0,left\nL 50000 editor\n[Games]\n";
        ui.openFileAnswers = {seed};
        ui.okCancelAnswers = {};
        importLists(app.config(), ui);
    }
    SetupTab page(session, false);
    page.onSetActive();
    // The chosen name has no extension; the export is expected to add ".txt", as the next open
    // shows.
    const std::string path = dir.file("lists");
    ui.saveFileAnswers = {path};
    page.exportText();
    // Binary mode keeps line ends as they were written, which the exact comparison with
    // exportListsText needs.
    std::ifstream in(path + ".txt", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), exportListsText(app.config()));
    ASSERT_FALSE(app.config().lists.empty());

    // A list is removed, then the text brings it back.
    const std::size_t count = app.config().lists.size();
    // The name is copied because the list it comes from is destroyed by pop_back.
    const std::string name = app.config().lists.back().listName();
    app.config().lists.pop_back();
    ui.openFileAnswers = {path + ".txt"};
    page.importText();
    // Two lists went out and one was removed, so a count of two shows that the import restored the
    // lost list without adding a second copy of the one still there.
    EXPECT_EQ(app.config().lists.size(), count);
    EXPECT_EQ(app.config().lists.back().listName(), name);
    EXPECT_TRUE(ui.messages.empty());
}

// Cancel in the progress of a long import puts back the lists and hot keys as they were, at
// its first report and part-way through; Cancel in a long export leaves the file as it was.
TEST_F(SetupTabTest, ACancelledLongImportOrExportChangesNothing) {
    Configuration& c = app.config();
    // This reference points into c.lists and could dangle once the vector grows, so it is used
    // only for the setup, before the import.
    CommandList& tools = c.lists.emplace_back();
    tools.applySlotDefaults();
    tools.fixed.set(CommandList::name, "Tools");
    tools.items.resize(3);
    tools.items[0].label = "Edit";
    c.hotKeys.emplace_back().command.commandText = "gedit";
    // The copy is taken after the list and hot key are in place, so the checks below cover
    // existing records as well as added ones.
    const Configuration before = c;

    // Sections that replace the items of Tools and add more lists, in stretches long enough
    // for several reports.
    std::string text = "[*Hot]\n7 \"\"  50000 other\n[tools]\n\"Replaced\"\n";
    // 40 lists of 300 items make 12,000 items, enough for the import to pass a third report and
    // for the export to reach its first.
    for (int list = 0; list < 40; ++list) {
        text += "[List " + std::to_string(list) + "]\n";
        for (int item = 0; item < 300; ++item) {
            text += "\"item\" *tip\nL 50000 command " + std::to_string(item) + "\n";
        }
    }
    const std::string path = dir.file("long.txt");
    std::ofstream(path) << text;
    SetupTab page(session, false);
    page.onSetActive();
    for (std::size_t cancelAt : {1u, 3u}) {
        SCOPED_TRACE("cancel at report " + std::to_string(cancelAt));
        session.history().reset(c);
        // The count runs on from one import to the next, so it is set to zero to make cancelAt
        // count the reports of this run.
        ui.progressUpdates = 0;
        ui.cancelProgressAt = cancelAt;
        ui.openFileAnswers = {path};
        page.importText();
        // Shows that the import really got as far as the Cancel. Without this check, an import
        // that stopped early for another reason would pass too.
        EXPECT_GE(ui.progressUpdates, cancelAt);
        // The text replaces the items of Tools before it adds lists, so equality here means that
        // changes to existing lists are undone as well.
        EXPECT_EQ(c.lists, before.lists);
        EXPECT_EQ(c.hotKeys, before.hotKeys);
        EXPECT_TRUE(ui.messages.empty());
    }
    EXPECT_EQ(ui.progressTitles.back(), "Import from text");

    // Without a Cancel the same text is read whole.
    session.history().reset(c);
    // Reports are counted from 1, so 0 cancels none of them.
    ui.cancelProgressAt = 0;
    ui.openFileAnswers = {path};
    page.importText();
    // Tools plus the 40 new lists. The section "[tools]" matched the existing "Tools" in spite of
    // its case; otherwise there would be 42.
    EXPECT_EQ(c.lists.size(), 41u);
    EXPECT_EQ(c.lists[0].items.at(0).label, "Replaced");

    const std::string out = dir.file("out.txt");
    // The old content is there to be lost: an export that emptied the file before its Cancel would
    // fail the last comparison.
    std::ofstream(out) << "old";
    ui.progressUpdates = 0;
    ui.cancelProgressAt = 1; // the export reports every few thousand items
    ui.saveFileAnswers = {out};
    page.exportText();
    EXPECT_EQ(ui.progressTitles.back(), "Export as text");
    // Exactly one report means that the export stopped at the Cancel and did not carry on to the
    // next report.
    EXPECT_EQ(ui.progressUpdates, 1u);
    std::ifstream kept(out, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SetupTabTest, AdvancedSetupRoundTripAndVersion) {
    const Configuration before = app.config();
    {
        // First pass: accepting an untouched dialog must store the same bytes, including the empty
        // separator and the third state of debug.
        AdvancedSetupDialog dialog(app.config(), ui);
        EXPECT_EQ(control<QLabel>(dialog, "formatVersion")->text(), "3");
        EXPECT_EQ(control<QLineEdit>(dialog, "commandSeparator")->text(), "");
        EXPECT_EQ(control<QLineEdit>(dialog, "specialStart")->text(), "<");
        EXPECT_EQ(control<QCheckBox>(dialog, "debug")->checkState(), Qt::PartiallyChecked);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(app.config().global.bytes, before.global.bytes);
    EXPECT_TRUE(ui.messages.empty());
    {
        AdvancedSetupDialog dialog(app.config(), ui);
        control<QCheckBox>(dialog, "fastSendKeys")->setChecked(true);
        // 9999 is within the allowed range, so it is the reject that keeps this edit out of the
        // records, not the range check.
        control<NumberField>(dialog, "holdTime")->setText(QStringLiteral("9999"));
        dialog.reject();
    }
    EXPECT_EQ(app.config().global.bytes, before.global.bytes);
}

TEST_F(SetupTabTest, AdvancedSetupWritesEachField) {
    // A row fills either character or word and leaves the other as {}. The offset tells them
    // apart, so a character field at offset 0 could not be tested with this table.
    struct Case {
        const char* control;
        const char* text; // numbers and characters; nullptr: the box is toggled
        CharField character;
        WordField word;
        std::int32_t expected;
    };
    // In the character rows a letter, a digit or an empty box is stored as 1, while the special
    // key boxes fall back to '{' and '}' when empty or blank. Other signs are stored as typed.
    const Case cases[] = {
        {"desktopIconsInCaption", nullptr, {}, G::includeDesktopIconsInCaptionButton, 0},
        {"fastSendKeys", nullptr, {}, G::fastSendKeys, 1},
        {"showAllTaskWindows", nullptr, {}, G::showAllTaskWindows, 0},
        {"centerParameterDialog", nullptr, {}, G::centerParameterDialog, 0},
        {"alwaysOnTop", nullptr, {}, G::alwaysOnTop, 1},
        {"wideDialog", nullptr, {}, G::wideConfigurationDialog, 0},
        {"playWav", nullptr, {}, G::playWavInternally, 1},
        {"stopAltF4", nullptr, {}, G::stopAltF4ClosingBars, 0},
        {"folderMenuEntries", "0", {}, G::folderMenuMaxEntries, 0},
        {"holdTime", "9999", {}, G::configHoldTime, 9999},
        {"trackingCount", "4", {}, G::explorerTrackingCount, 4},
        {"scrollDelay", "5000", {}, G::mouseScrollStepDelay, 5000},
        {"toolTipDelay", "0", {}, G::folderMenuToolTipDelay, 0},
        {"firstKeyDelay", "500", {}, G::firstKeyDelay, 500},
        {"nextKeysDelay", "0", {}, G::nextKeysDelay, 0},
        {"markerSize", "1", {}, G::markerWindowSize, 1},
        {"hookDisableCode", "15", {}, G::hookDisableCode, 15},
        {"commandSeparator", "#", G::commandSeparator, {}, '#'},
        {"commandSeparator", "a", G::commandSeparator, {}, 1},
        {"parameterPrompt", "", G::parameterPrompt, {}, 1},
        {"scriptVar", "7", G::scriptVariableChar, {}, 1},
        {"clipboard", "~", G::clipboardChar, {}, '~'},
        {"specialStart", "", G::specialKeyStart, {}, '{'},
        {"specialEnd", " ", G::specialKeyEnd, {}, '}'},
        {"specialEnd", "]", G::specialKeyEnd, {}, ']'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + (c.text ? c.text : ""));
        const Configuration before = app.config();
        // A new dialog for each case reads the restored records, so no edit is carried over from
        // the case before.
        AdvancedSetupDialog dialog(app.config(), ui);
        // The kind of control follows from the row: no text means a check box, otherwise a
        // NumberField is looked for first. That search uses findChild directly, because control()
        // would record a failure for each plain line edit.
        if (!c.text) {
            auto* box = control<QCheckBox>(dialog, c.control);
            // Any state but unchecked becomes unchecked, so centerParameterDialog goes from 2
            // straight to 0.
            box->setCheckState(box->checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
        } else if (auto* n = dialog.findChild<NumberField*>(QString::fromLatin1(c.control))) {
            n->setText(QString::fromLatin1(c.text));
        } else {
            control<QLineEdit>(dialog, c.control)->setText(QString::fromLatin1(c.text));
        }
        dialog.accept();
        Configuration expected = before;
        if (c.character.offset != 0) {
            // The table holds every expected value as a 32-bit integer; the cast gives the
            // character field the type it takes.
            expected.global.set(c.character, static_cast<char>(c.expected));
        } else {
            expected.global.set(c.word, c.expected);
        }
        EXPECT_EQ(app.config().global.bytes, expected.global.bytes);
        app.config() = before;
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SetupTabTest, AdvancedSetupRefusesANumberOutsideItsRange) {
    const Configuration before = app.config();
    AdvancedSetupDialog dialog(app.config(), ui);
    // A valid edit goes in beside the bad number. The bytes compared at the end show that a
    // refused accept stores neither of them.
    control<QLineEdit>(dialog, "commandSeparator")->setText(QStringLiteral("#"));
    // One below the lowest accepted value, 250.
    control<NumberField>(dialog, "holdTime")->setText(QStringLiteral("249"));
    dialog.accept();
    // ASSERT, because the next line reads the first message and must not run when there is none.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Please enter an integer between 250 and 9999.");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(app.config().global.bytes, before.global.bytes);
}

TEST_F(SetupTabTest, TheTabOpensAdvancedSetup) {
    SetupTab page(session, false);
    // The timer has to be set before advancedSetup, which does not return until its dialog closes.
    // The lambda then runs inside the dialog's own event loop, finds it as the active modal widget
    // and closes it.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<AdvancedSetupDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Advanced setup");
        dialog->findChild<QCheckBox*>(QStringLiteral("alwaysOnTop"))->setChecked(true);
        dialog->accept();
    });
    page.advancedSetup();
    // The fixture sets this field to 0, so 1 can only come from the box ticked in the dialog.
    EXPECT_EQ(app.config().global.get(G::alwaysOnTop), 1);
}

// The check button shows what the check finds in the records, the tab's own edits included,
// one finding a row with where it is; a clean configuration says so.
TEST_F(SetupTabTest, CheckConfigurationListsEachFindingWithItsPlace) {
    Configuration& c = app.config();
    CommandList& list = c.lists.emplace_back();
    list.applySlotDefaults();
    list.fixed.set(CommandList::name, "Main");
    list.items.resize(2);
    list.items[0].label = "Go";
    // This command names a list that the configuration does not have, which gives the first
    // finding. The second item gets a label but no command, which gives the second.
    list.items[0].commands[0].commandText = "*Bar Show Missing";
    list.items[1].label = "Lonely";
    SetupTab page(session, false);
    page.onSetActive();

    struct Row {
        std::string place;
        std::string message;
    };
    std::vector<Row> shown;
    QString summary;
    // Runs while the dialog is open and copies what it shows into summary and shown, since the
    // widgets are not available to the test after the dialog has closed. Accepting it lets
    // checkConfiguration return.
    const auto readDialog = [&] {
        auto* dialog = qobject_cast<CheckConfigurationDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Check configuration");
        summary = dialog->summary()->text();
        // Rows from an earlier run are dropped first; the second check relies on this to find
        // shown empty.
        shown.clear();
        // A hidden finding list counts as no rows, whatever it may contain.
        if (!dialog->findingList()->isHidden()) {
            for (int i = 0; i < dialog->findingList()->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* row = dialog->findingList()->topLevelItem(i);
                shown.push_back({row->text(0).toStdString(), row->text(1).toStdString()});
            }
        }
        dialog->accept();
    };
    QTimer::singleShot(0, readDialog);
    page.checkConfiguration();
    // The fixture's auto tray-min text fills its field.
    EXPECT_EQ(summary, "3 problems found:");
    // ASSERT guards the indexing below. The place names the list, the item by a number counted
    // from 1, its label and, for a command, the button.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].place, "List \"Main\", item 1 \"Go\", Left");
    EXPECT_NE(shown[0].message.find("Missing"), std::string::npos) << shown[0].message;
    EXPECT_EQ(shown[1].place, "List \"Main\", item 2 \"Lonely\"");

    // Mended on the records, and the setting in the tab's edit, not yet stored.
    c.lists[0].items[0].commands[0].commandText = "*Bar Show Main";
    c.lists[0].items.pop_back();
    // Only the control changes here, and onKillActive is not called, so the record still holds the
    // long text when the check starts.
    control<QLineEdit>(page, "autoTrayMin")->setText(QString(4, QLatin1Char('m')));
    QTimer::singleShot(0, readDialog);
    page.checkConfiguration();
    EXPECT_EQ(summary, "No problems found.");
    EXPECT_TRUE(shown.empty());
    // The check itself stored the tab's edit before it looked at the records, which is why the
    // long text is no longer reported.
    EXPECT_EQ(c.strings[ConfigStrings::autoTrayMinWindows], "mmmm");
}

} // namespace
} // namespace tarn
