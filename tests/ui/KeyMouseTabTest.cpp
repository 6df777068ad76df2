/*
 * Tests hot key editing from the single record up to the whole sheet. One fixture drives the
 * dialog that edits a copy of one record, another the dialog for the alarm settings, and a third
 * the tab, which lists the records, opens both dialogs and saves the configuration. Input goes in
 * mostly as simulated clicks and keys, and results are read from the live records. Modal dialogs
 * and menus run their own event loop, so a ModalDriver has to be told what to do before the click
 * that opens one.
 */
#include "CommandWidgetFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include <QAction>

#include "app/ConfigApp.h"
#include "app/ConfigSheet.h"
#include "config/ConfigFile.h"
#include "events/EditHotKeyMouseActionDialog.h"
#include "events/EditHotKeyMouseActionForm.h"
#include "events/HotKeyEditing.h"
#include "events/KeyMouseSetupDialog.h"
#include "events/KeyMouseTab.h"
#include "session/ConfigSession.h"
#include "support/TempDir.h"
#include "ui/ListRowDelegate.h"
#include "ui/NumberField.h"
#include "ui/ReportListView.h"

namespace tarn {
namespace {

using test::ModalDriver;

// Builds a record from its packed key word: the low byte is the key code, with 0x100 for Shift,
// 0x200 for Ctrl and 0x400 for Alt. So 0x641 is Ctrl+Alt with code 0x41, the A key. Empty captions
// mean that the key works in all windows.
HotKeyRecord keyOf(std::uint32_t word, const char* command, const char* captions = "") {
    HotKeyRecord key;
    key.fixed.setUnsigned(HotKeyRecord::keyWord, word);
    key.command.commandText = command;
    key.windowCaptions = captions;
    return key;
}

std::uint32_t wordOf(const HotKeyRecord& key) {
    return key.fixed.getUnsigned(HotKeyRecord::keyWord);
}

// "Edit hot key/mouse action" on hot key 1 of a live configuration, shown without its own
// event loop.
class EditHotKeyMouseActionDialogTest : public test::CommandWidgetTest {
protected:
    EditHotKeyMouseActionDialogTest() {
        // Record 0 is Ctrl+A for all windows, record 1 is Ctrl+Alt+A for Notepad, and record 2 is
        // Ctrl+Alt+Shift+B with the disabled bit 0x2000 set. The tests on keys already in use
        // depend on just this mix.
        config.hotKeys = {keyOf(0x241, "ctrl a"), keyOf(0x0641, "altctrla.exe", "Notepad"),
                          keyOf(0x2742, "disabled alt ctrl shift b")};
        // The form works on this copy, so a test can tell what OK composed from what the list
        // still holds.
        edited = config.hotKeys[1];
    }
    // The dialog is built on the model and has to go first; close() then ends what open() began.
    // Leaving it to member destruction would give the right order but skip close(). The model is
    // null if a test never called open().
    ~EditHotKeyMouseActionDialogTest() override {
        dialog.reset();
        if (model) {
            model->close();
        }
    }

    // Opens the form on the copy and passes 1 as the position of its own record. That position
    // matters for the same-key message: record 1 holds the very key being edited, yet the message
    // is empty on opening. The model must be open before the dialog is built on it. A character of
    // '\0' stands for none.
    void open(char charThenKey = ';') {
        model = std::make_unique<EditHotKeyMouseActionForm>(edited, config.hotKeys, 1, table,
                                                            charThenKey, services);
        model->open();
        dialog = std::make_unique<EditHotKeyMouseActionDialog>(*model, config, &platform);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
    }
    QCheckBox* box(const char* name) const { return dialog->box(name); }
    void click(const char* name) { QTest::mouseClick(box(name), Qt::LeftButton); }
    // Entries of the key list stand in table order, so an index in the table is used as the row of
    // the list.
    void chooseKey(const char* name) {
        const std::optional<std::size_t> entry = table.findName(name);
        ASSERT_TRUE(entry) << name;
        dialog->keyList()->setCurrentIndex(static_cast<int>(*entry));
    }
    void ok() { QTest::mouseClick(dialog->okButton(), Qt::LeftButton); }

    KeyActionTable table;
    HotKeyRecord edited;
    CommandEntryServices services = qtServices();
    std::unique_ptr<EditHotKeyMouseActionForm> model;
    std::unique_ptr<EditHotKeyMouseActionDialog> dialog;
};

TEST_F(EditHotKeyMouseActionDialogTest, OpensOnTheKeyAndOkComposesTheKeyWordCaptionsAndCommand) {
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit hot key/mouse action"));
    EXPECT_EQ(dialog->keyList()->count(), 142);
    EXPECT_EQ(dialog->keyList()->currentText(), QStringLiteral("a"));
    EXPECT_EQ(dialog->keyList()->itemText(0), QStringLiteral(" screen top left"));
    EXPECT_TRUE(box("ctrl")->isChecked());
    EXPECT_TRUE(box("alt")->isChecked());
    EXPECT_FALSE(box("shift")->isChecked());
    EXPECT_FALSE(box("disable")->isChecked());
    EXPECT_EQ(dialog->charThenKeyLabel()->text(), QStringLiteral("; then key"));
    EXPECT_EQ(dialog->captionsField()->text(), QStringLiteral("Notepad"));
    EXPECT_EQ(dialog->captionsField()->maxLength(), 263);
    EXPECT_EQ(dialog->sameKeyLabel()->text(), QString());

    // The dialog starts with Ctrl and Alt ticked. Taking Alt off and putting Win on leaves Ctrl
    // and Win, and Pad Enter adds its code 184, which gives the key word checked below.
    click("alt");
    click("win");
    chooseKey("Pad Enter");
    dialog->captionsField()->setText(QStringLiteral("Editor"));
    // The command goes in through the controller and not by typing, as the command field is not
    // what this test is about.
    model->controller().commandTextEdited("calc.exe");
    ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(wordOf(edited), HotKeyRecord::kCtrl | HotKeyRecord::kWin | 184u);
    EXPECT_EQ(edited.windowCaptions, "Editor");
    EXPECT_EQ(edited.command.commandText, "calc.exe");
    // The records themselves are the tab's to change.
    EXPECT_EQ(config.hotKeys[1].windowCaptions, "Notepad");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EditHotKeyMouseActionDialogTest, CharThenKeyDisablesTheModifiersWhichAreStoredAsTheyStand) {
    open();
    EXPECT_TRUE(box("charThenKey")->isEnabled());
    click("charThenKey");
    for (const char* name : {"shift", "ctrl", "alt", "win"}) {
        EXPECT_FALSE(box(name)->isEnabled()) << name;
    }
    // The boxes are greyed but keep their ticks, so the composed word below still has the Ctrl and
    // Alt bits next to the character bit. Code 65 is the A key, which was not changed.
    EXPECT_TRUE(box("ctrl")->isChecked());
    click("disable");
    ok();
    EXPECT_EQ(wordOf(edited), HotKeyRecord::kCharThenKey | HotKeyRecord::kDisabled |
                                  HotKeyRecord::kCtrl | HotKeyRecord::kAlt | 65u);
}

TEST_F(EditHotKeyMouseActionDialogTest, WithoutACharacterTheCharThenKeyBoxIsOff) {
    open('\0');
    // With no character the box can't be used, and the label keeps a blank in the character's
    // place. The modifiers stay usable because the box is not ticked.
    EXPECT_FALSE(box("charThenKey")->isEnabled());
    EXPECT_EQ(dialog->charThenKeyLabel()->text(), QStringLiteral("  then key"));
    EXPECT_TRUE(box("shift")->isEnabled());
}

TEST_F(EditHotKeyMouseActionDialogTest, SaysWhichEntryUsesTheKeyAndRefusesNothing) {
    open();
    // Ctrl+A on all windows is entry 0's.
    dialog->captionsField()->clear();
    // With the captions empty the entry applies to all windows, but Ctrl+Alt+A is used by no other
    // record, so there is nothing to report yet.
    EXPECT_EQ(dialog->sameKeyLabel()->text(), QString());
    // Without Alt the word goes from 0x641 to 0x241, which is record 0's key, also for all
    // windows.
    click("alt");
    EXPECT_EQ(dialog->sameKeyLabel()->text(),
              QStringLiteral("Already used by c+a \"ctrl a\" for the same windows."));
    // Disabled, this one would not fire at all; and a disabled entry takes no key.
    click("disable");
    EXPECT_EQ(dialog->sameKeyLabel()->text(), QString());
    click("disable");
    // Moves to Ctrl+Alt+Shift+B, the key of record 2. That record is disabled, so no message may
    // appear. The steps after it go back to Ctrl+A, where the message has to return.
    chooseKey("b");
    click("alt");
    click("shift");
    EXPECT_EQ(dialog->sameKeyLabel()->text(), QString());
    chooseKey("a");
    click("shift");
    click("alt");
    EXPECT_EQ(dialog->sameKeyLabel()->text(),
              QStringLiteral("Already used by c+a \"ctrl a\" for the same windows."));
    // The message is only a notice: OK still accepts the key that is in use.
    ok();
    EXPECT_EQ(wordOf(edited), 0x241u);
}

TEST_F(EditHotKeyMouseActionDialogTest, ALongCommandOnTheSameKeyDoesNotWidenTheDialog) {
    const std::string command = "*Menu Show Main " + std::string(200, 'x');
    // The command must be in place before the dialog opens. At 216 characters it would make a
    // one-line label far wider than the dialog.
    config.hotKeys[0].command.commandText = command;
    open();
    dialog->captionsField()->clear();
    // Lets pending layout work finish, so that the width noted is the settled one; the same is
    // done after the click before anything is compared.
    QApplication::processEvents();
    const int width = dialog->width();
    click("alt");
    QApplication::processEvents();
    const QString said =
        QString::fromStdString("Already used by c+a \"" + command + "\" for the same windows.");
    EXPECT_EQ(dialog->sameKeyLabel()->text(), said);
    EXPECT_EQ(dialog->sameKeyLabel()->toolTip(), said);
    // The minimum size counts as well as the present width, because a larger minimum would make
    // the layout widen the dialog later.
    EXPECT_LE(dialog->minimumSizeHint().width(), width);
    EXPECT_EQ(dialog->width(), width);
    // At least two lines high, which shows that the text was wrapped and not cut to one line.
    EXPECT_GE(dialog->sameKeyLabel()->height(), 2 * dialog->sameKeyLabel()->fontMetrics().height());
}

TEST_F(EditHotKeyMouseActionDialogTest, HelpOpensItsTopic) {
    open();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("help")), Qt::LeftButton);
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    // The topic is there twice: once from the button and once from F1.
    EXPECT_EQ(ui.helpTopics, (std::vector<int>{123, 123}));
}

// This dialog writes straight to the configuration it is given, so no session or tab is needed.
// The layout table is declared before the dialog and therefore outlives it.
class KeyMouseSetupDialogTest : public ::testing::Test {
protected:
    KeyMouseSetupDialogTest() : config(Configuration::defaults()) {}

    // Can be called again within a test: the new dialog takes its values from the configuration as
    // it then stands and replaces the earlier one.
    void open() {
        dialog = std::make_unique<KeyMouseSetupDialog>(config, ui, layout);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
    }
    // Replaces the content by key presses, as a user would, so that whatever the field does with
    // typed input takes part; setText would pass it by.
    void type(NumberField* field, const QString& text) {
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(field->lineEdit(), text);
    }
    void ok() { QTest::mouseClick(dialog->okButton(), Qt::LeftButton); }

    Configuration config;
    test::ScriptedUserInterface ui;
    KeyLayoutTable layout = KeyLayoutTable::usEnglish();
    std::unique_ptr<KeyMouseSetupDialog> dialog;
};

TEST_F(KeyMouseSetupDialogTest, ShowsTheSettingsAndOkWritesThem) {
    config.alarm.set(AlarmInfo::tapKeyMaxDelay, 250);
    config.alarm.set(AlarmInfo::holdMinTime, 333); // in no entry: the first
    config.alarm.set(AlarmInfo::ctrlEnterShiftDown, 2);
    open();
    // 250 is an entry of its list and shows as itself. 333 is not in the hold time list, so the
    // first entry, 0, is shown, and OK then stores 0 in its place.
    EXPECT_EQ(dialog->control<QComboBox>("tapDelay")->currentText(), QStringLiteral("250"));
    EXPECT_EQ(dialog->control<QComboBox>("holdTime")->currentText(), QStringLiteral("0"));
    EXPECT_EQ(dialog->control<QComboBox>("edgeTime")->count(), 15);
    EXPECT_EQ(dialog->control<QCheckBox>("ctrlEnter")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(dialog->characterField()->text(), QStringLiteral(";"));
    EXPECT_EQ(dialog->control<NumberField>("minLength")->text(), QStringLiteral("35"));
    EXPECT_EQ(dialog->control<NumberField>("maxTime")->spinMaximum(), 2000);

    dialog->control<QCheckBox>("doubleTap")->click();
    // Index 14 is the last of the 15 entries and stands for 9000.
    dialog->control<QComboBox>("edgeTime")->setCurrentIndex(14);
    type(dialog->control<NumberField>("maxDeviation"), QStringLiteral("60"));
    type(dialog->control<NumberField>("stopTime"), QStringLiteral("1000"));
    dialog->characterField()->clear();
    QTest::keyClicks(dialog->characterField(), QStringLiteral("`"));
    ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(config.alarm.get(AlarmInfo::doubleTapKeys), 1);
    EXPECT_EQ(config.alarm.get(AlarmInfo::edgeDwellTime), 9000);
    EXPECT_EQ(config.alarm.get(AlarmInfo::tapKeyMaxDelay), 250);
    EXPECT_EQ(config.alarm.get(AlarmInfo::holdMinTime), 0);
    // The partially checked box was not touched and has to come back as 2, not as 0 or 1.
    EXPECT_EQ(config.alarm.get(AlarmInfo::ctrlEnterShiftDown), 2);
    EXPECT_EQ(config.alarm.get(AlarmInfo::strokeMaxDeviation), 60);
    EXPECT_EQ(config.alarm.get(AlarmInfo::strokeStopTime), 1000);
    EXPECT_EQ(config.alarm.get(AlarmInfo::charThenKeyChar), '`');
    EXPECT_EQ(dialog->refusals(), 0);

    // Opened a second time to check F1, then rejected, which must leave the values of the first OK
    // in place.
    open();
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    EXPECT_EQ(ui.helpTopics, (std::vector<int>{117}));
    dialog->reject();
    EXPECT_EQ(config.alarm.get(AlarmInfo::edgeDwellTime), 9000);
}

TEST_F(KeyMouseSetupDialogTest, NumbersOutOfRangeAreRefusedWithTheirRange) {
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
    };
    // The numbers lie outside their ranges, most of them by one. For a range that starts at 0, -1
    // gets the range message; text that is no number gets the shorter one.
    const Case cases[] = {
        {"minLength", "5", "Please enter an integer between 10 and 100."},
        {"maxDeviation", "101", "Please enter an integer between 0 and 100."},
        {"maxTime", "2001", "Please enter an integer between 0 and 2000."},
        {"stopTime", "-1", "Please enter an integer between 0 and 1000."},
        {"stopTime", "x", "Please enter an integer."},
    };
    for (const Case& c : cases) {
        config = Configuration::defaults();
        ui.messages.clear();
        open();
        type(dialog->control<NumberField>(c.field), QString::fromLatin1(c.typed));
        ok();
        // A refused OK keeps the dialog open, gives one message, puts the keyboard in the field at
        // fault and writes nothing to the alarm settings.
        EXPECT_TRUE(dialog->isVisible()) << c.field;
        ASSERT_EQ(ui.messages.size(), 1u) << c.field;
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_TRUE(dialog->control<NumberField>(c.field)->lineEdit()->hasFocus()) << c.field;
        EXPECT_EQ(config.alarm, Configuration::defaults().alarm) << c.field;
    }
}

TEST_F(KeyMouseSetupDialogTest, TheCharacterFieldTakesOnlyPlainPunctuation) {
    open();
    struct Case {
        const char* typed;
        bool kept;
    };
    // Letters, digits and the space are refused, and so are ":" and "!", which need Shift on the
    // US layout. The last three are punctuation typed without Shift.
    const Case cases[] = {{"a", false}, {"5", false}, {" ", false}, {":", false},
                          {"!", false}, {";", true},  {".", true},  {"/", true}};
    // The dialog stays open through the loop and counts its refusals, so the expected number adds
    // up to 5 over the eight cases.
    int refusals = 0;
    for (const Case& c : cases) {
        dialog->characterField()->clear();
        QTest::keyClicks(dialog->characterField(), QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog->characterField()->text(),
                  c.kept ? QString::fromLatin1(c.typed) : QString())
            << c.typed;
        refusals += c.kept ? 0 : 1;
        EXPECT_EQ(dialog->refusals(), refusals) << c.typed;
    }
    // A keyboard on which "/" needs Shift (with the 7), as German ones have it.
    layout.replace(0xBF, '#', '\'');
    // The dialog is already open and still follows the change, so it uses the fixture's table and
    // not a copy of its own. "/" was accepted a moment ago and is now refused.
    layout.replace('7', '7', '/');
    dialog->characterField()->clear();
    QTest::keyClicks(dialog->characterField(), QStringLiteral("/"));
    EXPECT_EQ(dialog->characterField()->text(), QString());
    // What the field holds at OK is checked again: a stored letter becomes no character.
    config.alarm.set(AlarmInfo::charThenKeyChar, 'q');
    // The letter is shown because it comes from the configuration and was not typed; the check at
    // OK then stores '\0'.
    open();
    EXPECT_EQ(dialog->characterField()->text(), QStringLiteral("q"));
    ok();
    EXPECT_EQ(config.alarm.get(AlarmInfo::charThenKeyChar), '\0');
}

// Sets up a session on a configuration whose file path is in a temporary directory, so that Apply
// has somewhere to save. The three records are plain A, F1 and Ctrl+A, in rising order of key
// word: 0x41, 0x70 and 0x241.
class KeyMouseTabTest : public ::testing::Test {
protected:
    KeyMouseTabTest()
        : app(platform, ui, PathStyle::Posix),
          session(app.platform(), app.ui(), app.values(), app.config()) {
        app.values() = deriveFileNames(dir.file("keys.tcf"), "tarnconf", PathStyle::Posix);
        app.config() = Configuration::defaults();
        app.config().hotKeys = {keyOf(65, "plain a"), keyOf(112, "f1"), keyOf(0x241, "ctrl a")};
    }

    // Builds a new page on the records as they are now, so a test that needs other records changes
    // them first. cell() and rowCentre() read this page and need it to exist.
    KeyMouseTab& page() {
        page_ = std::make_unique<KeyMouseTab>(session, false);
        page_->show();
        page_->onSetActive();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        return *page_;
    }
    QString cell(int row, int column) const {
        return page_->keyList()->model()->index(row, column).data().toString();
    }
    // The point is in viewport coordinates, so mouse events that use it have to go to the viewport
    // and not to the list itself.
    QPoint rowCentre(int row) const {
        ReportListView* list = page_->keyList();
        return list->visualRect(list->model()->index(row, 2)).center();
    }
    // The live records, not a copy: what the tab changes is seen here at once.
    std::vector<HotKeyRecord>& keys() { return app.config().hotKeys; }

    test::TempDir dir;
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    ConfigApp app;
    ConfigSession session;
    std::unique_ptr<QDialog> host_; // goes after the page
    std::unique_ptr<KeyMouseTab> page_;
};

TEST_F(KeyMouseTabTest, ListsTheKeysSortedAndAHeadingClickTurnsTheOrder) {
    KeyMouseTab& p = page();
    QAbstractItemModel* rows = p.keyList()->model();
    ASSERT_EQ(rows->rowCount(), 3);
    EXPECT_EQ(rows->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Key/Mouse"));
    // Rows are sorted by key name: A, Ctrl+A, F1. The records have F1 in the middle, so a row
    // number is not a record number; row 1 shows record 2.
    EXPECT_EQ(cell(0, 1), QStringLiteral("a"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("c+"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("F1"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("(all)"));
    // Nothing is selected yet, so only New can be used.
    EXPECT_FALSE(p.editButton()->isEnabled());
    EXPECT_FALSE(p.deleteButton()->isEnabled());
    EXPECT_TRUE(p.newButton()->isEnabled());
    EXPECT_EQ(p.helpTopic(), 105);

    QHeaderView* header = p.keyList()->horizontalHeader();
    // Clicks five pixels inside the Key/Mouse heading, clear of its edge. The list is already
    // sorted by that column, so the click turns the order and F1 comes first.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(cell(0, 1), QStringLiteral("F1"));
    // The turned order is kept in the configuration as well, not just in the view.
    EXPECT_EQ(app.config().alarm.get(AlarmInfo::keyListSortColumn), -1);
}

TEST_F(KeyMouseTabTest, NewEditAndDeleteThroughTheButtonsAndTheList) {
    KeyMouseTab& p = page();
    {
        // The driver lives in a block of its own, so its handler is gone before the next dialog
        // needs a different one.
        ModalDriver driver;
        driver.onDialog<EditHotKeyMouseActionDialog>([](EditHotKeyMouseActionDialog* d) {
            // A new key starts out as F12, code 123.
            EXPECT_EQ(d->keyList()->currentText(), QStringLiteral("F12"));
            d->box("shift")->click();
            d->model().controller().commandTextEdited("notepad");
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(p.newButton(), Qt::LeftButton);
    }
    ASSERT_EQ(keys().size(), 4u);
    // The new record goes in by key word and not at the end: 0x100 | 123 is 0x17B, which lies
    // between 0x70 for F1 and 0x241 for Ctrl+A.
    EXPECT_EQ(wordOf(keys()[2]), 0x100u | 123); // between F1 and Ctrl+A
    EXPECT_EQ(keys()[2].command.commandText, "notepad");
    EXPECT_EQ(p.model().selectedRecord(), 2);
    // The row is asked of the list because it need not equal record number 2.
    EXPECT_EQ(cell(p.keyList()->selectedRow(), 1), QStringLiteral("F12"));

    {
        ModalDriver driver; // New, then Cancel: nothing stays
        driver.onDialog<EditHotKeyMouseActionDialog>(
            [](EditHotKeyMouseActionDialog* d) { d->reject(); });
        QTest::mouseClick(p.newButton(), Qt::LeftButton);
    }
    EXPECT_EQ(keys().size(), 4u);

    {
        ModalDriver driver; // a double click edits: Ctrl+A becomes Ctrl+Alt+A, later in order
        driver.onDialog<EditHotKeyMouseActionDialog>([](EditHotKeyMouseActionDialog* d) {
            EXPECT_EQ(d->model().copy().command.commandText, "plain a");
            d->box("alt")->click();
            d->box("ctrl")->click();
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        // Row 0 shows plain A, which is record 0. With Alt and Ctrl ticked its word goes from 0x41
        // to 0x641, the largest of the four, so the record moves to the end and the selection goes
        // with it.
        QTest::mouseDClick(p.keyList()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    }
    EXPECT_EQ(keys()[3].command.commandText, "plain a");
    EXPECT_EQ(wordOf(keys()[3]), 0x641u);
    EXPECT_EQ(p.model().selectedRecord(), 3);

    // The Delete key removes the selected one; the one before it is selected then.
    p.keyList()->setFocus();
    // Record 3 was the last one, so the selection falls back to 2. The Delete button then removes
    // that record without a new choice having to be made.
    QTest::keyClick(p.keyList(), Qt::Key_Delete);
    EXPECT_EQ(keys().size(), 3u);
    EXPECT_EQ(p.model().selectedRecord(), 2);
    QTest::mouseClick(p.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(keys().size(), 2u);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(KeyMouseTabTest, TheContextMenuAddsEditsAndDeletes) {
    KeyMouseTab& p = page();
    // The handler must be in place before the event is sent, because the menu blocks until an
    // entry is chosen.
    ModalDriver driver;
    driver.onMenuWith(QStringLiteral("Delete"),
                      [](QMenu* menu) { ModalDriver::choose(menu, QStringLiteral("Delete")); });
    // The event needs the position twice, within the viewport and on the screen; the first decides
    // the row. No row was selected before, so Delete has to act on the one under the pointer.
    QContextMenuEvent event(QContextMenuEvent::Mouse, rowCentre(1),
                            p.keyList()->viewport()->mapToGlobal(rowCentre(1)));
    QApplication::sendEvent(p.keyList()->viewport(), &event);
    // Row 1 was "c+a", sorted after "a".
    ASSERT_EQ(keys().size(), 2u);
    EXPECT_EQ(keys()[0].command.commandText, "plain a");
    EXPECT_EQ(keys()[1].command.commandText, "f1");
}

TEST_F(KeyMouseTabTest, SameBindingsCarryTheMarkAndATooltip) {
    // Added before page() is called, so that the list has the pair from the start.
    keys().push_back(keyOf(0x241, "ctrl a again"));
    KeyMouseTab& p = page();
    QAbstractItemModel* rows = p.keyList()->model();
    int marked = 0;
    for (int r = 0; r < rows->rowCount(); ++r) {
        const int state = rows->index(r, 0).data(ListRowDelegate::StateRole).toInt();
        const QString tip = rows->index(r, 2).data(Qt::ToolTipRole).toString();
        // Both commands begin with "ctrl a", so this picks out the two rows that share 0x241. Both
        // must carry the mark, not just the later one; plain A and F1 must have neither mark nor
        // tooltip.
        if (cell(r, 2).startsWith(QStringLiteral("ctrl a"))) {
            EXPECT_EQ(state, 1 << 8) << r;
            EXPECT_TRUE(tip.startsWith(QStringLiteral("The entry c+a"))) << r;
            ++marked;
        } else {
            EXPECT_EQ(state, 0) << r;
            EXPECT_TRUE(tip.isEmpty()) << r;
        }
    }
    EXPECT_EQ(marked, 2);
    EXPECT_TRUE(p.keyList()->rowDelegate()->iconsShown());
}

TEST_F(KeyMouseTabTest, SetupAndApplySaveAndTheSavedKeysReadBack) {
    KeyMouseTab& p = page();
    {
        ModalDriver driver;
        driver.onDialog<KeyMouseSetupDialog>([](KeyMouseSetupDialog* d) {
            d->characterField()->clear();
            QTest::keyClicks(d->characterField(), QStringLiteral("`"));
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(p.setupButton(), Qt::LeftButton);
    }
    EXPECT_EQ(app.config().alarm.get(AlarmInfo::charThenKeyChar), '`');
    // Changes the record behind the tab's back: 0x1000 is the character-then-key bit, so the word
    // means the character and then A. The tab has to be activated again to show it, and the prefix
    // uses the character just set in the dialog.
    keys()[0].fixed.setUnsigned(HotKeyRecord::keyWord, 0x1000 | 65);
    p.onSetActive();
    EXPECT_EQ(cell(0, 0), QStringLiteral("`+"));

    QTest::mouseClick(p.applyButton(), Qt::LeftButton);
    Configuration saved;
    // Reads the file into a separate configuration, so the comparison is with what reached the
    // disk and not with what is in memory.
    ASSERT_EQ(loadConfigurationFile(app.values().configPath, saved).status, ReadResult::Status::Ok);
    EXPECT_EQ(saved.hotKeys, keys());
    EXPECT_EQ(saved.alarm.get(AlarmInfo::charThenKeyChar), '`');
}

TEST_F(KeyMouseTabTest, TheFilterFieldNarrowsTheListAndTheKeysWorkInIt) {
    host_ = std::make_unique<QDialog>(); // Escape and Enter must not reach a dialog around it
    QDialog& host = *host_;
    // The page has both a parent and an owning pointer. It is destroyed before the host and then
    // leaves the host's children, so it is not deleted twice.
    page_ = std::make_unique<KeyMouseTab>(session, false, &host);
    KeyMouseTab& p = *page_;
    host.resize(p.sizeHint().expandedTo(QSize(700, 500)));
    host.show();
    p.onSetActive();
    host.activateWindow();
    // Keyboard focus is given only in an active window, and the focus checks below depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QLineEdit* filter = p.filterField();
    ReportListView* list = p.keyList();
    EXPECT_EQ(filter->placeholderText(), QStringLiteral("Filter (Ctrl+F)"));

    QTest::keyClick(filter, Qt::Key_Tab);
    EXPECT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(filter->hasFocus());
    // Also from outside the page, as from the sheet's tabs and buttons when the tab is opened.
    auto* outside = new QPushButton(QStringLiteral("OK"), &host);
    // The button is in no layout, so it is placed by hand in the lower left corner. It belongs to
    // the host and not to the page, which makes the shortcut work from outside.
    outside->move(0, host.height() - outside->sizeHint().height());
    outside->show();
    outside->setFocus();
    QTest::keyClick(outside, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(filter->hasFocus());
    // A capital A finds "plain a" and "ctrl a", so case does not count. F1 drops out although its
    // window column reads "(all)", so that text is not searched.
    QTest::keyClicks(filter, "A");
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(cell(1, 2), QStringLiteral("ctrl a"));

    // Delete acts on the record the row shows.
    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(1));
    // While filtered, rows 0 and 1 stand for records 0 and 2. A Delete that took the row number
    // for the record number would remove F1 instead.
    EXPECT_EQ(p.model().selectedRecord(), 2);
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_EQ(keys().size(), 2u);
    EXPECT_EQ(keys()[1].command.commandText, "f1");
    EXPECT_EQ(list->model()->rowCount(), 1);

    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_TRUE(list->hasFocus());
    // Enter brings the keyboard to the first match when none is selected, so that a second
    // Enter edits it and the arrows go on from it.
    list->selectRow(-1);
    // Starts with no row selected, so that Enter has to choose one itself and not just move the
    // focus.
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(list->selectedRow(), 0);
    EXPECT_EQ(p.model().selectedRecord(), 0);
    EXPECT_TRUE(p.editButton()->isEnabled());
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_EQ(list->model()->rowCount(), 2);
    // Escape clears the filter and must go no further, as a dialog that receives it closes.
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(host.result(), 0);

    // New while filtered clears the field and shows the new key.
    QTest::keyClicks(filter, "plain");
    ASSERT_EQ(list->model()->rowCount(), 1);
    ModalDriver driver;
    driver.onDialog<EditHotKeyMouseActionDialog>(
        [](EditHotKeyMouseActionDialog* d) { QTest::mouseClick(d->okButton(), Qt::LeftButton); });
    // The new key is F12 with no command, which "plain" would not match. The filter has to be
    // cleared for the new row to be seen and selected.
    QTest::mouseClick(p.newButton(), Qt::LeftButton);
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(cell(list->selectedRow(), 1), QStringLiteral("F12"));
}

} // namespace
} // namespace tarn

namespace tarn {
namespace {

// The tab's operations are undo steps of the sheet, and an undo shows the records again.
TEST_F(KeyMouseTabTest, EachOperationIsAnUndoStepAndUndoShowsTheRecordsAgain) {
    ConfigSheet sheet(session, QStringLiteral("caption"), ConfigSheet::KeyMouse, false);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    // The sheet has its own instance of the tab, so cell(), which reads the fixture's page, can't
    // be used here. The cast relies on this index holding a KeyMouseTab.
    auto* p = static_cast<KeyMouseTab*>(sheet.page(ConfigSheet::KeyMouse));
    // A copy, since keys() returns the live records; two undos have to bring back exactly this
    // content and order.
    const std::vector<HotKeyRecord> before = keys();

    p->keyList()->setFocus();
    // Row 0 is plain A, the record that the last undo has to bring back to the top.
    p->keyList()->selectRow(0);
    QTest::keyClick(p->keyList(), Qt::Key_Delete);
    EXPECT_EQ(sheet.undoAction()->text(), QStringLiteral("Undo Delete hot key"));
    {
        ModalDriver driver;
        driver.onDialog<EditHotKeyMouseActionDialog>([](EditHotKeyMouseActionDialog* d) {
            d->box("win")->click();
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(p->newButton(), Qt::LeftButton);
    }
    EXPECT_EQ(sheet.undoAction()->text(), QStringLiteral("Undo New hot key"));
    ASSERT_EQ(keys().size(), 3u);
    EXPECT_EQ(p->keyList()->model()->rowCount(), 3);

    // The steps come off in reverse: the first undo removes the new key, from 3 records to 2, and
    // the second restores the deleted one. The row count is checked each time because the list has
    // to follow the records.
    sheet.undoAction()->trigger();
    EXPECT_EQ(keys().size(), 2u);
    EXPECT_EQ(p->keyList()->model()->rowCount(), 2);
    sheet.undoAction()->trigger();
    EXPECT_EQ(keys(), before);
    EXPECT_EQ(p->keyList()->model()->rowCount(), 3);
    EXPECT_EQ(p->keyList()->model()->index(0, 2).data().toString(), QStringLiteral("plain a"));
    // A cancelled dialog changed nothing: no step.
    {
        ModalDriver driver;
        driver.onDialog<EditHotKeyMouseActionDialog>(
            [](EditHotKeyMouseActionDialog* d) { d->reject(); });
        QTest::mouseClick(p->newButton(), Qt::LeftButton);
    }
    // Both steps are undone, so an enabled Undo would mean that the cancelled dialog had added
    // one. The Redo text shows that the undone steps were kept too.
    EXPECT_EQ(sheet.undoAction()->isEnabled(), false);
    EXPECT_EQ(sheet.redoAction()->text(), QStringLiteral("Redo Delete hot key"));
}

} // namespace
} // namespace tarn
