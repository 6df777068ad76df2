/*
 * Drives the dialogs that edit command lists, list items and tool tips, and compares the
 * configuration records before and after. Most fixtures show a dialog without its modal loop, set
 * its controls by object name, then call store() or accept() or click a button.
 * ListEditDialogsTest instead goes through calls that return only when the dialog closes, so its
 * handlers are registered with the driver beforehand. Answers for colour, font and file choosers
 * are queued in the scripted user interface before the click that asks for them, and refusals are
 * read from its message list.
 */
#include "CommandWidgetFixture.h"
#include "TypedComboEnter.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "app/ConfigApp.h"
#include "config/Colour.h"
#include "config/ConfigFile.h"
#include "lists/CommandListPropertiesDialog.h"
#include "lists/EditListItemDialog.h"
#include "lists/EditListItemForm.h"
#include "lists/ListModel.h"
#include "lists/NewCommandListDialog.h"
#include "lists/QtListEditDialogs.h"
#include "lists/ToolTipSetupDialog.h"
#include "session/ConfigSession.h"
#include "support/TempDir.h"
#include "ui/NumberField.h"

namespace tarn {
namespace {

using test::ModalDriver;

// The bits of flagsA that a store leaves as they were: 0x80000, 0x4000 and 0x80. The remaining
// bits are rebuilt from the controls.
constexpr std::uint32_t kKeptBits = 0x84080;

// The slot defaults are applied first and the name after them, so that the defaults cannot
// overwrite it.
CommandList namedList(const std::string& name) {
    CommandList list;
    list.applySlotDefaults();
    list.fixed.set(CommandList::name, name);
    return list;
}

// "Command list properties" on list 1 of three, shown without its own event loop.
class CommandListPropertiesDialogTest : public ::testing::Test {
protected:
    // The edited list sits between two others, so the check for a name in use has a list before it
    // and one after it to compare with.
    CommandListPropertiesDialogTest() : config(Configuration::defaults()) {
        for (const char* name : {"Main", "Tools", "Games"}) {
            config.lists.push_back(namedList(name));
        }
    }

    // Looked up by index on each call, so it also finds the right record after a test has replaced
    // config.lists[1] as a whole.
    CommandList& header() { return config.lists[1]; }
    std::uint32_t flagsA() { return header().fixed.getUnsigned(CommandList::flagsA); }
    std::uint32_t flagsB() { return header().fixed.getUnsigned(CommandList::flagsB); }
    void setFlags(std::uint32_t a, std::uint32_t b) {
        header().fixed.setUnsigned(CommandList::flagsA, a);
        header().fixed.setUnsigned(CommandList::flagsB, b);
    }

    // The controls are filled from the header here, so a test changes the header before this call.
    // The window is made active because the focus checks need an active window. The callback only
    // counts: it stands where the application would save.
    void open() {
        dialog =
            std::make_unique<CommandListPropertiesDialog>(config, ui, 1, [this] { ++applies; });
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
    }
    QCheckBox* box(const char* name) { return dialog->control<QCheckBox>(name); }
    NumberField* number(const char* name) { return dialog->control<NumberField>(name); }
    QComboBox* combo(const char* name) { return dialog->control<QComboBox>(name); }
    QLineEdit* nameField() { return dialog->control<QLineEdit>("name"); }
    void click(const char* button) {
        QTest::mouseClick(dialog->control<QPushButton>(button), Qt::LeftButton);
    }

    Configuration config;
    test::ScriptedUserInterface ui;
    std::unique_ptr<CommandListPropertiesDialog> dialog;
    int applies = 0;
};

TEST_F(CommandListPropertiesDialogTest, EachControlStateWritesItsBits) {
    struct Case {
        const char* control;
        Qt::CheckState state;
        std::uint32_t a;
        std::uint32_t b;
    };
    // Bits are those expected on top of kKeptBits. "flat" works in reverse: checked writes no bit,
    // unchecked writes 0x100 in the first word, and the third state writes 0x2 in the second. The
    // third state of "barSize" writes 0x2000 as well, the same bit that "vertical" uses.
    const Case cases[] = {
        {"toolTips", Qt::Checked, 0x8000, 0},
        {"icons", Qt::Checked, 0x8, 0},
        {"icons", Qt::PartiallyChecked, 0x20008, 0},
        {"ownBackground", Qt::Checked, 0x20, 0},
        {"ownText", Qt::Checked, 0x40, 0},
        {"ownFont", Qt::Checked, 0x10, 0},
        {"flat", Qt::Unchecked, 0x100, 0},
        {"flat", Qt::PartiallyChecked, 0, 0x2},
        {"topmost", Qt::Checked, 0x800, 0},
        {"textUnder", Qt::Checked, 0x200, 0},
        {"sameSize", Qt::Checked, 0x1000, 0},
        {"vertical", Qt::Checked, 0x2000, 0},
        {"allVDesks", Qt::Checked, 0x10000, 0},
        {"lastForSetup", Qt::Checked, 0x4, 0},
        {"iconsOnly", Qt::Checked, 0x1, 0},
        {"showMarker", Qt::Checked, 0, 0x20},
        {"bumpWithin", Qt::Checked, 0, 0x10},
        {"centerText", Qt::Checked, 0, 0x1},
        {"foreground", Qt::Checked, 0, 0x8},
        {"minOnly", Qt::Checked, 0, 0x40},
        {"barSize", Qt::Checked, 0, 0x4},
        {"barSize", Qt::PartiallyChecked, 0x2000, 0x4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.state));
        // From a header whose every box is unchecked and "Flat" is checked (neither bit).
        setFlags(kKeptBits, 0);
        open();
        ASSERT_EQ(box("flat")->checkState(), Qt::Checked);
        // Makes sure the starting state is neutral, so that the bits found after the store can
        // come only from the control under test.
        ASSERT_EQ(box(c.control)->checkState(),
                  std::string(c.control) == "flat" ? Qt::Checked : Qt::Unchecked);
        box(c.control)->setCheckState(c.state);
        ASSERT_TRUE(dialog->store());
        // The whole words are compared, not just the expected bit, so a control that also sets or
        // clears a neighbour's bit fails here.
        EXPECT_EQ(flagsA(), kKeptBits | c.a);
        EXPECT_EQ(flagsB(), c.b);
        // Stored, then shown again the same way.
        open();
        EXPECT_EQ(box(c.control)->checkState(), c.state);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CommandListPropertiesDialogTest, TheStoreKeepsShowAsBarAndTheHiddenBitsAndRebuildsTheRest) {
    // Show as bar, the two bits no control shows, and bits no control owns at all.
    setFlags(0x80 | 0x4000 | 0x80000 | 0x2 | 0x400 | 0x40000 | 0x100000 | 0x8000,
             0x80 | (90u << 8) | 0x20);
    open();
    ASSERT_TRUE(dialog->store());
    // Of the bits set above, 0x80, 0x4000 and 0x80000 are carried over, and 0x8000 returns because
    // its box "toolTips" was shown checked. 0x2, 0x400, 0x40000 and 0x100000 belong to neither
    // group and are dropped.
    EXPECT_EQ(flagsA(), 0x80u | 0x4000 | 0x80000 | 0x8000);
    // The second word has no carried bits: 0x80 is lost, 0x20 comes back from "showMarker", and 90
    // in the bits from 8 upwards comes back through the gradient field.
    EXPECT_EQ(flagsB(), (90u << 8) | 0x20);
}

TEST_F(CommandListPropertiesDialogTest, BarSizeThirdStateRoundTripsAndTheUserOnlyToggles) {
    // "Vertical" and the bar size both checked come back as the third state.
    setFlags(0x2000, 0x4);
    open();
    EXPECT_EQ(box("barSize")->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(box("vertical")->isChecked());
    EXPECT_EQ(box("barSize")->text(), "Bar size set from sum of buttons ");
    ASSERT_TRUE(dialog->store());
    EXPECT_EQ(flagsA(), 0x2000u);
    EXPECT_EQ(flagsB(), 0x4u);

    // The user toggles between checked and unchecked only, the third state included.
    QCheckBox* barSize = box("barSize");
    // Clicks near the left edge, where the indicator is. The default position is the centre of the
    // widget, which can lie outside the part of a check box that reacts when the widget is wider
    // than its text.
    QTest::mouseClick(barSize, Qt::LeftButton, {}, QPoint(5, barSize->height() / 2));
    EXPECT_EQ(barSize->checkState(), Qt::Checked);
    QTest::mouseClick(barSize, Qt::LeftButton, {}, QPoint(5, barSize->height() / 2));
    EXPECT_EQ(barSize->checkState(), Qt::Unchecked);
    QTest::mouseClick(barSize, Qt::LeftButton, {}, QPoint(5, barSize->height() / 2));
    EXPECT_EQ(barSize->checkState(), Qt::Checked);

    // Bar size alone stays checked.
    box("vertical")->setChecked(false);
    ASSERT_TRUE(dialog->store());
    open();
    // With "vertical" off the store writes 0x4 without 0x2000, and the box reads that pair as
    // plainly checked. The third state appears only when both bits are set.
    EXPECT_EQ(box("barSize")->checkState(), Qt::Checked);
}

TEST_F(CommandListPropertiesDialogTest, NumbersAreCheckedAndTheGradientClamped) {
    // 750 is not one of the delays offered. The box falls back to "no", and the store below writes
    // 0 over it, unlike an unknown position, which is kept.
    header().fixed.set(CommandList::hideDelay, std::uint16_t{750});
    open();
    EXPECT_EQ(combo("hideAfter")->currentText(), "no"); // not in the list
    number("gradient")->setText(QStringLiteral("400"));
    number("height")->setText(QStringLiteral("900"));
    number("offsetX")->setText(QStringLiteral("-50"));
    ASSERT_TRUE(dialog->store());
    // Two limits apply to the gradient: the field accepts up to 500, but the store clamps to 250.
    // So 400 passes without a message and is written as 250, while 600 is refused.
    EXPECT_EQ(flagsB() >> 8, 250u);
    EXPECT_EQ(header().fixed.get(CommandList::height), 900);
    EXPECT_EQ(header().fixed.get(CommandList::offsetX), -50);
    EXPECT_EQ(header().fixed.get(CommandList::hideDelay), 0);

    struct Refusal {
        const char* field;
        const char* text;
        const char* message;
    };
    // The message depends on the field's lower limit. Where it is 0, a negative number or text
    // that is no number asks for "a positive integer"; the offsets, which start at -50, ask for
    // "an integer". A number outside the limits otherwise names the range.
    for (const Refusal& r : {
             Refusal{"gradient", "600", "Please enter an integer between 0 and 500."},
             Refusal{"gradient", "x", "Please enter a positive integer."},
             Refusal{"maxLabel", "66", "Please enter an integer between 0 and 65."},
             Refusal{"activeButtons", "-1", "Please enter a positive integer."},
             Refusal{"offsetY", "51", "Please enter an integer between -50 and 50."},
             Refusal{"offsetX", "one", "Please enter an integer."},
             Refusal{"height", "1001", "Please enter an integer between 0 and 1000."},
         }) {
        SCOPED_TRACE(r.field);
        open();
        // Number fields that are disabled are not checked by the store, so without this position a
        // bad offset would pass unnoticed.
        combo("position")->setCurrentIndex(5); // every number field enabled
        const CommandList before = header();
        number(r.field)->setText(QString::fromLatin1(r.text));
        // A second, valid change beside the bad one. If the store wrote anything before it had
        // checked the numbers, this bit would show in the comparison with `before`.
        box("topmost")->setChecked(!box("topmost")->isChecked());
        ui.messages.clear();
        EXPECT_FALSE(dialog->store());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, r.message);
        EXPECT_EQ(header(), before); // nothing stored
        EXPECT_TRUE(number(r.field)->lineEdit()->hasFocus());
        // OK leaves the dialog open as well.
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(CommandListPropertiesDialogTest, StoredValuesTheControlsCannotTakeAreKept) {
    // Offsets apply to caption and screen bars only; a floating bar's stored 70 is kept.
    header().fixed.set(CommandList::offsetX, 70);
    open();
    ASSERT_FALSE(number("offsetX")->isEnabled());
    // 70 lies outside the range of -50 to 50, yet the store succeeds: a disabled field is neither
    // checked nor written.
    ASSERT_TRUE(dialog->store());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(header().fixed.get(CommandList::offsetX), 70);
    // So does a position the list does not know; one chosen replaces it.
    header().fixed.set(CommandList::positionIndex, 25);
    open();
    // Index -1 means that nothing is selected. The store takes this as "no choice made" and leaves
    // the 25 alone.
    EXPECT_EQ(combo("position")->currentIndex(), -1);
    ASSERT_TRUE(dialog->store());
    EXPECT_EQ(header().fixed.get(CommandList::positionIndex), 25);
    // Enabled, the offset must be corrected.
    combo("position")->setCurrentIndex(2);
    // Position 2 enables the offset field, which still shows 70, so the same value that passed
    // before is now refused.
    EXPECT_FALSE(dialog->store());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Please enter an integer between -50 and 50.");
}

TEST_F(CommandListPropertiesDialogTest, NameChecksInTheirOrder) {
    struct Case {
        const char* name;
        const char* message; // nullptr: accepted
    };
    // Names are compared without regard to case, but not with the edited list itself: "TOOLS" is
    // accepted for "Tools" while "MAIN" collides with "Main". The cases build on each other, since
    // an accepted name stays in the header for the next round.
    for (const Case& c : {Case{"", "Script name cannot be blank"},
                          Case{"*Tools", "Script name cannot start with an asterisk (*)"},
                          Case{"games", "Script name is already in use"},
                          Case{"MAIN", "Script name is already in use"}, Case{"TOOLS", nullptr},
                          Case{"Utilities", nullptr}}) {
        SCOPED_TRACE(c.name);
        open();
        ui.messages.clear();
        nameField()->setText(QString::fromLatin1(c.name));
        if (c.message == nullptr) {
            EXPECT_TRUE(dialog->store());
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(header().listName(), c.name);
        } else {
            EXPECT_FALSE(dialog->store());
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, c.message);
            // A refused name must not have reached the header, and the focus returns to the field
            // that needs correcting.
            EXPECT_NE(header().listName(), c.name);
            EXPECT_TRUE(nameField()->hasFocus());
        }
    }
    EXPECT_EQ(nameField()->maxLength(), 31);
}

TEST_F(CommandListPropertiesDialogTest, EnablingAndTheHideBumpCoupling) {
    open();
    // "Set" follows its box.
    EXPECT_FALSE(dialog->control<QPushButton>("setFont")->isEnabled());
    QTest::mouseClick(box("ownFont"), Qt::LeftButton, {}, QPoint(5, box("ownFont")->height() / 2));
    EXPECT_TRUE(dialog->control<QPushButton>("setFont")->isEnabled());

    // The position decides which controls can be used. A screen bar takes offsets and a bar size
    // but no hide delay, this taskbar entry takes neither offset nor bar size, and position 0
    // allows the hide delay again.
    combo("position")->setCurrentIndex(6); // Top screen bar
    EXPECT_TRUE(number("offsetX")->isEnabled());
    EXPECT_FALSE(combo("hideAfter")->isEnabled());
    EXPECT_TRUE(box("barSize")->isEnabled());
    combo("position")->setCurrentIndex(10); // Taskbar (no start)
    EXPECT_FALSE(number("offsetY")->isEnabled());
    EXPECT_FALSE(box("barSize")->isEnabled());
    combo("position")->setCurrentIndex(0);
    EXPECT_TRUE(combo("hideAfter")->isEnabled());

    // Choosing a delay from the keyboard while no edge is set gives the left screen edge.
    EXPECT_EQ(combo("showIfBump")->currentText(), "None");
    combo("hideAfter")->setFocus();
    // Two steps down from "no" reach "1000". The edge is filled in only while it is "None", as the
    // last lines of this test show.
    QTest::keyClick(combo("hideAfter"), Qt::Key_Down);
    QTest::keyClick(combo("hideAfter"), Qt::Key_Down);
    EXPECT_EQ(combo("hideAfter")->currentText(), "1000");
    EXPECT_EQ(combo("showIfBump")->currentText(), "Left screen");
    ASSERT_TRUE(dialog->store());
    // The delay is stored as the number in the entry's text, the edge as a code in which "Left
    // screen" is 1.
    EXPECT_EQ(header().fixed.get(CommandList::hideDelay), 1000);
    EXPECT_EQ(header().fixed.get(CommandList::showIfBump), 1);
    // An edge chosen stays.
    combo("showIfBump")->setCurrentIndex(4);
    QTest::keyClick(combo("hideAfter"), Qt::Key_Down);
    EXPECT_EQ(combo("showIfBump")->currentText(), "Bottom screen");
}

TEST_F(CommandListPropertiesDialogTest, ANewTabListShowsItsDefaults) {
    config.lists[1] = listWithDefaults(ListDefaults::Tab, config.task);
    // The line above replaced the whole record, name included, so the name is set afterwards.
    config.lists[1].fixed.set(CommandList::name, std::string("New"));
    open();
    // Compared with Qt::Checked and not just isChecked(), because three of these boxes have a
    // third state. "barSize" fully checked also means that the defaults do not set "vertical".
    for (const char* checked : {"topmost", "allVDesks", "flat", "centerText", "barSize", "icons"}) {
        EXPECT_EQ(box(checked)->checkState(), Qt::Checked) << checked;
    }
    EXPECT_EQ(number("maxLabel")->text(), "63");
    EXPECT_EQ(combo("position")->currentText(), "Floating");
    EXPECT_EQ(combo("hideAfter")->currentText(), "no");
    EXPECT_EQ(combo("showIfBump")->currentText(), "None");
}

TEST_F(CommandListPropertiesDialogTest, ChoosersWriteTheHeaderAndApplyStoresFirst) {
    // As the checks below show, word 48 of the header holds the background colour and word 52 the
    // text colour; the font starts at 60.
    header().fixed.setUnsigned(WordField{48}, kNoColour);
    header().fixed.setUnsigned(WordField{52}, 0x00112233);
    open();
    // The boxes come before the clicks because a "Set" button is enabled through its box, and a
    // disabled button ignores a mouse click.
    box("ownBackground")->setChecked(true);
    box("ownText")->setChecked(true);
    box("ownFont")->setChecked(true);
    ui.colourAnswers.push_back({0x0000FF, std::nullopt});
    // An empty first value stands for a cancelled chooser. The answers are used in order, so this
    // one goes to "setText" and the text colour must stay 0x00112233.
    ui.colourAnswers.push_back({std::nullopt, std::nullopt});
    LogFont font;
    font.setFaceName("Serif");
    font.height = -20;
    ui.fontAnswers.push_back(font);
    ui.openFileAnswers.push_back(std::string("/pics/bar.bmp"));
    click("setBackground");
    click("setText");
    click("setFont");
    click("backgroundBrowse");
    // The chooser starts from black when no colour was chosen yet.
    EXPECT_EQ(ui.colourRequests, (std::vector<std::uint32_t>{0, 0x00112233}));
    // No store has run yet: colours and font go into the header as soon as they are chosen.
    // Closing the dialog with Cancel does not take them back, so whoever opened it has to restore
    // the header.
    EXPECT_EQ(header().fixed.getUnsigned(WordField{48}), 0x0000FFu);
    EXPECT_EQ(header().fixed.getUnsigned(WordField{52}), 0x00112233u);
    EXPECT_EQ(header().fixed.get(FontField{60}), font);
    ASSERT_EQ(ui.openFileRequests.size(), 1u);
    ASSERT_EQ(ui.openFileRequests[0].filters.size(), 1u);
    EXPECT_EQ(ui.openFileRequests[0].filters[0].caption, "Bitmap Files (*.bmp)");
    EXPECT_EQ(ui.openFileRequests[0].filters[0].patterns, "*.bmp");
    EXPECT_EQ(header().backgroundBitmap, ""); // only the field so far

    nameField()->setText(QString());
    click("apply");
    // Apply stores first and calls back only on success. The blank name makes the store fail, so
    // the count stays 0 until the name is valid again.
    EXPECT_EQ(applies, 0); // a refused store saves nothing
    nameField()->setText(QStringLiteral("Tools"));
    click("apply");
    EXPECT_EQ(applies, 1);
    EXPECT_EQ(header().backgroundBitmap, "/pics/bar.bmp");
    EXPECT_TRUE(dialog->isVisible());
    click("help");
    EXPECT_EQ(ui.helpTopics, std::vector<int>{118});
}

// The dialogs through QtListEditDialogs on a saved configuration, as the tab opens them.
class ListEditDialogsTest : public ::testing::Test {
protected:
    ListEditDialogsTest()
        : app(platform, ui, PathStyle::Posix),
          session(app.platform(), app.ui(), app.values(), app.config()), dialogs(session) {
        app.values() =
            deriveFileNames(dir.file("home.tcf"), "/opt/tarn/tarnconf", PathStyle::Posix);
        Configuration c = Configuration::defaults();
        CommandList shown = namedList("Main");
        // 0x94808 contains the bits for "topmost" (0x800), "allVDesks" (0x10000) and "icons"
        // (0x8), besides the two hidden bits 0x4000 and 0x80000 that a store carries over. The
        // Apply test clears 0x800 and checks that the bar bit survives.
        shown.fixed.setUnsigned(CommandList::flagsA, 0x94808 | CommandList::kShowAsBar);
        ListItem item = newListItem();
        item.label = "Editor";
        item.commands[ListItem::Left].commandText = "/usr/bin/editor";
        shown.items.push_back(item);
        c.lists.push_back(shown);
        c.lists.push_back(namedList("Other"));
        // File and memory start out equal, so a later difference between them comes from what the
        // dialog applied or what the caller restored.
        EXPECT_TRUE(saveConfigurationFile(app.values().configPath, c));
        app.config() = c;
    }
    // Reads the file into a fresh configuration, so the result owes nothing to the one in memory.
    Configuration onDisk() {
        Configuration c;
        EXPECT_EQ(loadConfigurationFile(app.values().configPath, c).status, ReadResult::Status::Ok);
        return c;
    }

    test::TempDir dir;
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    // The declaration order matters: members are constructed in this order, and the application
    // takes the platform and user interface, the session takes the application's parts, and the
    // dialogs take the session. Destruction runs the other way.
    ConfigApp app;
    ConfigSession session;
    QtListEditDialogs dialogs;
    ModalDriver driver;
};

TEST_F(ListEditDialogsTest, CancelAfterSetColourAndApplyRestoresTheHeaderButTheFileKeepsTheApply) {
    // A copy by value, taken before the dialog opens, because the dialog edits the list in place.
    const CommandList copy = app.config().lists[0];
    ui.colourAnswers.push_back({0x00ABCDEF, std::nullopt});
    driver.onDialog<CommandListPropertiesDialog>([](CommandListPropertiesDialog* d) {
        d->control<QCheckBox>("ownBackground")->setChecked(true);
        QTest::mouseClick(d->control<QPushButton>("setBackground"), Qt::LeftButton);
        d->control<QCheckBox>("topmost")->setChecked(false);
        QTest::mouseClick(d->control<QPushButton>("apply"), Qt::LeftButton);
        QTest::mouseClick(d->control<QPushButton>("cancel"), Qt::LeftButton);
    });
    // Blocks until the handler above has closed the dialog. The result is false because Cancel
    // ended it, even though Apply had succeeded before.
    const bool ok = dialogs.editListProperties(nullptr, 0);
    EXPECT_FALSE(ok);
    CommandList& header = app.config().lists[0];
    EXPECT_EQ(header.fixed.getUnsigned(WordField{48}), 0x00ABCDEFu); // written at once
    if (!ok) {
        header.fixed = copy.fixed; // the caller's restore
        header.backgroundBitmap = copy.backgroundBitmap;
    }
    // Memory is back at the state before the dialog while the file keeps the applied values; the
    // two differ on purpose from here on.
    EXPECT_EQ(header, copy);

    // The Apply saved the dialog's values, and the bar is still shown.
    const CommandList saved = onDisk().lists[0];
    EXPECT_EQ(saved.fixed.getUnsigned(WordField{48}), 0x00ABCDEFu);
    const std::uint32_t savedA = saved.fixed.getUnsigned(CommandList::flagsA);
    EXPECT_EQ(savedA & 0x800, 0u);
    EXPECT_EQ(savedA & CommandList::kShowAsBar, CommandList::kShowAsBar);
    EXPECT_TRUE(session.applied());
}

TEST_F(ListEditDialogsTest, ItemApplyThenCancelSavesTheFileAndLeavesTheRestoreToTheCaller) {
    driver.onDialog<EditListItemDialog>([](EditListItemDialog* d) {
        d->nameField()->setEditText(QStringLiteral("Applied"));
        QTest::mouseClick(d->applyButton(), Qt::LeftButton);
        d->nameField()->setEditText(QStringLiteral("Never stored"));
        d->reject();
    });
    EXPECT_FALSE(dialogs.editListItem(nullptr, 0, 0, 0));
    // Reject drops only what was typed after the Apply. The applied label stays in memory, since
    // this call does not undo it, and is also what the file holds.
    EXPECT_EQ(app.config().lists[0].items[0].label, "Applied");
    EXPECT_EQ(onDisk().lists[0].items[0].label, "Applied");

    driver.onDialog<EditListItemDialog>([](EditListItemDialog* d) {
        d->nameField()->setEditText(QStringLiteral("Confirmed"));
        QTest::keyClick(d->nameField(), Qt::Key_Return);
    });
    EXPECT_TRUE(dialogs.editListItem(nullptr, 0, 0, 0));
    EXPECT_EQ(app.config().lists[0].items[0].label, "Confirmed");
    EXPECT_FALSE(dialogs.editListItem(nullptr, 0, 5, 0)); // no such item: nothing opens
}

TEST_F(ListEditDialogsTest, NewListNameRefusesAStarAndTakesAnyOtherName) {
    driver.onDialog<NewCommandListDialog>([this](NewCommandListDialog* d) {
        QTest::keyClicks(d->nameField(), QStringLiteral("*Bar"));
        // The refused name leaves the dialog open, so the same handler can clear the field and try
        // again within one call.
        QTest::keyClick(d->nameField(), Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Script name cannot start with an asterisk (*)");
        d->nameField()->clear();
        QTest::keyClicks(d->nameField(), QStringLiteral("A name much longer than thirty-one"));
        QTest::keyClick(d->nameField(), Qt::Key_Return);
    });
    // The typed name has 34 characters and the field stops at 31: "A name much longer than " is 24
    // and "thirty-" is 7.
    EXPECT_EQ(dialogs.newListName(nullptr), std::optional<std::string>("A name much longer than "
                                                                       "thirty-"));
    driver.onDialog<NewCommandListDialog>(
        [](NewCommandListDialog* d) { QTest::keyClick(d->nameField(), Qt::Key_Return); });
    // A blank name is accepted here and returned as an empty string, which is not the same as the
    // empty optional that Escape gives. Callers have to tell the two apart.
    EXPECT_EQ(dialogs.newListName(nullptr), std::optional<std::string>(""));
    driver.onDialog<NewCommandListDialog>(
        [](NewCommandListDialog* d) { QTest::keyClick(d->nameField(), Qt::Key_Escape); });
    EXPECT_EQ(dialogs.newListName(nullptr), std::nullopt);
}

// "Edit list item" shown without its own event loop.
class EditListItemDialogTest : public test::CommandWidgetTest {
protected:
    EditListItemDialogTest() {
        item = newListItem();
        item.label = "Editor";
        item.iconSpec = "2,/usr/bin/editor";
        item.fixed.setUnsigned(ListItem::flags, 0x10 | 0x40 | 0x1 | 0x400);
        item.commands[ListItem::Left] = test::command("/usr/bin/editor");
        item.commands[ListItem::Right] = test::command("/usr/bin/viewer");
        // The content does not matter, only that the fake platform knows the path: the preview
        // finds an icon for these programs and none for "/nowhere/tool".
        platform.fileContents["/usr/bin/editor"] = "";
        platform.fileContents["/usr/bin/viewer"] = "";
    }
    // The form model is opened on the wanted tab before the dialog is built on it. The start menu
    // picker is copied into the services here, so a test has to set `startMenu` before calling
    // this.
    void open(int tab = 0) {
        CommandEntryServices services = scriptedServices();
        services.pickFromStartMenu = startMenu;
        model = std::make_unique<EditListItemForm>(item, services, config, platform, startText);
        model->open(tab);
        dialog =
            std::make_unique<EditListItemDialog>(*model, config, &platform, [this] { ++applies; });
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
    }
    // The dialog works on the model by reference, so it is destroyed before the model is closed.
    void TearDown() override {
        dialog.reset();
        if (model) {
            model->close();
        }
    }
    QCheckBox* box(const char* name) {
        return dialog->findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    QPushButton* button(const char* name) {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QLineEdit* commandEdit() {
        return qobject_cast<QComboBox*>(dialog->area()->widget(ControlId::CommandField))
            ->lineEdit();
    }

    ListItem item;
    std::string startText;
    std::function<std::optional<FolderMenuChoice>()> startMenu;
    std::unique_ptr<EditListItemForm> model;
    std::unique_ptr<EditListItemDialog> dialog;
    int applies = 0;
};

TEST_F(EditListItemDialogTest, OpensFilledAndStoresOnlyItsFlags) {
    open();
    EXPECT_EQ(dialog->nameField()->currentText(), "Editor");
    EXPECT_EQ(dialog->iconField()->currentText(), "/usr/bin/editor");
    // The stored icon index counts from 0 and the field from 1, so the 2 in "2,/usr/bin/editor" is
    // shown as 3.
    EXPECT_EQ(dialog->iconNumber()->text(), "3");
    EXPECT_TRUE(box("ownBackground")->isChecked());
    EXPECT_FALSE(box("ownText")->isChecked());
    EXPECT_TRUE(box("hidden")->isChecked());
    EXPECT_TRUE(button("setBackground")->isEnabled());
    EXPECT_FALSE(button("setText")->isEnabled());
    EXPECT_TRUE(dialog->iconPreview()->isVisible());
    EXPECT_FALSE(dialog->noIconLabel()->isVisible());

    // The labels offered are sorted.
    QStringList labels;
    for (int i = 0; i < dialog->nameField()->count(); ++i) {
        labels << dialog->nameField()->itemText(i);
    }
    EXPECT_EQ(labels.size(), 15);
    QStringList sorted = labels;
    // QString's less-than compares character codes, so the expected order depends on case and not
    // on the locale.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(labels, sorted);

    struct Case {
        bool background, text, hidden;
        std::uint32_t flags;
    };
    // The boxes give 0x10, 0x20 and 0x40, and with all three 0x70. Unlike the list header, the
    // item's flag word keeps nothing that has no box.
    for (const Case& c : {Case{false, false, false, 0}, Case{true, false, false, 0x10},
                          Case{false, true, false, 0x20}, Case{false, false, true, 0x40},
                          Case{true, true, true, 0x70}}) {
        box("ownBackground")->setChecked(c.background);
        box("ownText")->setChecked(c.text);
        box("hidden")->setChecked(c.hidden);
        ASSERT_TRUE(dialog->store());
        EXPECT_EQ(item.fixed.getUnsigned(ListItem::flags), c.flags); // 0x1 and 0x400 are gone
    }
    // Nothing changed in the icon fields: the stored icon text stays as it was.
    EXPECT_EQ(item.iconSpec, "2,/usr/bin/editor");
}

TEST_F(EditListItemDialogTest, WidthIconAndNumberRefusals) {
    open();
    dialog->widthField()->setText(QStringLiteral("-500"));
    dialog->iconField()->setEditText(QStringLiteral("/USR/BIN/EDITOR"));
    ASSERT_TRUE(dialog->store());
    EXPECT_EQ(item.fixed.get(ListItem::width), -500);
    // An icon path that differs only in case counts as unchanged, so the stored spelling survives
    // instead of the typed one.
    EXPECT_EQ(item.iconSpec, "2,/usr/bin/editor"); // only the case differs

    dialog->widthField()->lineEdit()->setFocus();
    QTest::keyClick(dialog->widthField()->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(dialog->widthField()->text(), "-500"); // the arrows stop there

    dialog->iconField()->setEditText(QString());
    EXPECT_FALSE(dialog->iconPreview()->isVisible());
    EXPECT_TRUE(dialog->noIconLabel()->isVisible());
    EXPECT_EQ(dialog->noIconLabel()->text(), "(No icon)");
    ASSERT_TRUE(dialog->store());
    // Clearing the icon text drops the index too: the result is an empty string and not "2,".
    EXPECT_EQ(item.iconSpec, "");

    for (auto [field, text, message] :
         {std::tuple{dialog->widthField(), "501", "Please enter an integer between -500 and 500."},
          std::tuple{dialog->iconNumber(), "0", "Please enter an integer between 1 and 999."}}) {
        const ListItem before = item;
        field->setText(QString::fromLatin1(text));
        // A valid change next to the bad number. The item must still equal `before`, which shows
        // that the numbers are checked before anything is written.
        dialog->nameField()->setEditText(QStringLiteral("Changed"));
        ui.messages.clear();
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, message);
        EXPECT_EQ(item, before);
        // Puts a valid number back, so that the next round is refused for its own field and not
        // for this one.
        field->setText(QStringLiteral("1"));
    }
}

TEST_F(EditListItemDialogTest, TabsSwitchTheCommandAndThePreviewFollowsTheRightButton) {
    open(2);
    EXPECT_EQ(dialog->tabs()->currentIndex(), 2);
    EXPECT_EQ(commandEdit()->text(), "/usr/bin/viewer");
    // The word "right" in the icon field takes the icon from the right button's command, so the
    // preview changes with that command and not with the icon text.
    dialog->iconField()->setEditText(QStringLiteral("right"));
    EXPECT_TRUE(dialog->iconPreview()->isVisible());
    // Typing a command with no icon: the preview follows at once.
    commandEdit()->selectAll();
    QTest::keyClicks(commandEdit(), QStringLiteral("/nowhere/tool"));
    EXPECT_TRUE(dialog->noIconLabel()->isVisible());

    dialog->tabs()->setCurrentIndex(0);
    EXPECT_EQ(commandEdit()->text(), "/usr/bin/editor");
    dialog->tabs()->setCurrentIndex(2);
    // Each tab keeps its unsaved text while another one is shown. The commands are read from the
    // item only after OK.
    EXPECT_EQ(commandEdit()->text(), "/nowhere/tool");
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(item.commands[ListItem::Right].commandText, "/nowhere/tool");
    EXPECT_EQ(item.commands[ListItem::Left].commandText, "/usr/bin/editor");
    // Number and text are joined again: the field's 3 becomes index 2, followed by the word as
    // typed.
    EXPECT_EQ(item.iconSpec, "2,right");
}

TEST_F(EditListItemDialogTest, WordsTypedAfterABuiltinNameGoIntoItsControlsWhenTheFieldIsLeft) {
    open();
    // Every key typed runs the icon preview, which looks at the command being typed.
    commandEdit()->setFocus();
    commandEdit()->selectAll();
    QTest::keyClicks(commandEdit(), QStringLiteral("*Window Min Notepad"));
    // Leaving the field is what splits the text: "*Window" stays, "Min" goes to the action list
    // and "Notepad" to the parameter list. On OK the three parts are joined into the same command
    // text.
    QTest::keyClick(commandEdit(), Qt::Key_Tab);
    auto* target = qobject_cast<QComboBox*>(dialog->area()->widget(ControlId::ParameterList));
    auto* action = qobject_cast<QComboBox*>(dialog->area()->widget(ControlId::ActionList));
    EXPECT_EQ(commandEdit()->text(), "*Window");
    EXPECT_EQ(action->currentText(), "Min");
    EXPECT_EQ(target->currentText(), "Notepad");
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(item.commands[ListItem::Left].commandText, "*Window Min Notepad");
}

TEST_F(EditListItemDialogTest, ATabShowsNothingOfTheCommandOfTheTabBefore) {
    item.commands[ListItem::Left] = test::command("*Window Min Notepad");
    item.commands[ListItem::Middle] = CommandRecord::empty();
    const ListItem loaded = item;
    auto target = [this] {
        return qobject_cast<QComboBox*>(dialog->area()->widget(ControlId::ParameterList));
    };
    auto typeCommand = [this](const char* text) {
        commandEdit()->setFocus();
        commandEdit()->selectAll();
        QTest::keyClicks(commandEdit(), QString::fromLatin1(text));
    };
    // Each command is typed on the middle tab twice, once in a dialog opened there and once after
    // the left tab's command was shown. The first run supplies the expected target text and
    // record, so anything left over from the left tab shows up as a difference.
    for (const char* typed : {"*Window", "*TrayIcon"}) {
        SCOPED_TRACE(typed);
        // A command begun on the middle button of a dialog opened there...
        item = loaded;
        open(1);
        typeCommand(typed);
        const QString freshTarget = target()->currentText();
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        // Copied out because the item is set back to `loaded` before the second run.
        const CommandRecord fresh = item.commands[ListItem::Middle];

        // ...is the same begun there after the left button's was shown.
        item = loaded;
        open(0);
        ASSERT_EQ(target()->currentText(), "Notepad");
        dialog->tabs()->setCurrentIndex(1);
        typeCommand(typed);
        EXPECT_EQ(target()->currentText(), freshTarget);
        dialog->tabs()->setCurrentIndex(0);
        EXPECT_EQ(target()->currentText(), "Notepad");
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        // Showing the left command, leaving it and coming back must not alter it, even though its
        // controls were reused in between.
        EXPECT_EQ(item.commands[ListItem::Left], loaded.commands[ListItem::Left]);
        EXPECT_EQ(item.commands[ListItem::Middle], fresh);
    }
}

TEST_F(EditListItemDialogTest, KeyboardMnemonicsEnterAndEscape) {
    open();
    // Later keys go to whichever widget has the focus, as they would from a real keyboard, so each
    // step also relies on the one before it having moved the focus.
    QTest::keyClick(dialog.get(), Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "toolTip");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog->widthField()->lineEdit());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog->tabs());
    QTest::keyClick(dialog->tabs(), Qt::Key_Right);
    EXPECT_EQ(model->currentTab(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(item.commands[ListItem::Left].commandText, "/usr/bin/editor");

    // The same dialog is shown again after Escape. Its result was Rejected until now, so Accepted
    // below can only come from the Return key.
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    dialog->nameField()->setFocus();
    dialog->nameField()->setEditText(QStringLiteral("*Time"));
    QTest::keyClick(dialog->nameField(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(item.label, "*Time");
}

// Enter in an editable field with a list stores the text as typed and closes the dialog; it
// never picks a ready-made label ("*Clipboard 16" comes first) or a matching entry.
TEST_F(EditListItemDialogTest, EnterInTheNameIconOrCommandFieldStoresTheTextAsTyped) {
    enum Field { Name, Icon, Command };
    struct Case {
        Field field;
        const char* typed;
        const char* label;
        const char* iconSpec;
        const char* left;
    };
    // Each row lists all three stored texts, so it shows that the typed field was stored and that
    // the other two were left alone. Typing "mid" replaces only the text part of the icon and
    // keeps the index: "2,mid".
    for (const Case& c : {
             Case{Name, "Editor 2", "Editor 2", "2,/usr/bin/editor", "/usr/bin/editor"},
             Case{Name, "*cl", "*cl", "2,/usr/bin/editor", "/usr/bin/editor"},
             Case{Icon, "mid", "Editor", "2,mid", "/usr/bin/editor"},
             Case{Command, "*Ba", "Editor", "2,/usr/bin/editor", "*Ba"},
         }) {
        SCOPED_TRACE(c.typed);
        // The previous round has stored its text in the item, so the three fields are set back
        // before the dialog reads them.
        item.label = "Editor";
        item.iconSpec = "2,/usr/bin/editor";
        item.commands[ListItem::Left] = test::command("/usr/bin/editor");
        open();
        QComboBox* combo =
            c.field == Name ? dialog->nameField()
            : c.field == Icon
                ? dialog->iconField()
                : qobject_cast<QComboBox*>(dialog->area()->widget(ControlId::CommandField));
        test::typeAndPressEnter(*dialog, combo, QString::fromLatin1(c.typed));
        EXPECT_EQ(item.label, c.label);
        EXPECT_EQ(item.iconSpec, c.iconSpec);
        EXPECT_EQ(item.commands[ListItem::Left].commandText, c.left);
        dialog.reset();
        model->close();
    }
}

TEST_F(EditListItemDialogTest, TheStartMenuPickerNamesTheItem) {
    startMenu = [] {
        FolderMenuChoice choice;
        choice.name = "Text editor";
        choice.program = "/usr/bin/viewer";
        return std::optional<FolderMenuChoice>(choice);
    };
    open();
    QTest::mouseClick(dialog->area()->widget(ControlId::StartMenuButton), Qt::LeftButton);
    // One choice fills two places: its name goes to the dialog's name field and its program to the
    // command field of the current tab.
    EXPECT_EQ(dialog->nameField()->currentText(), "Text editor");
    EXPECT_EQ(commandEdit()->text(), "/usr/bin/viewer");
    // Typed afterwards, the name is the dialog's again.
    dialog->nameField()->setEditText(QStringLiteral("Viewer"));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(item.label, "Viewer");
    EXPECT_EQ(item.commands[ListItem::Left].commandText, "/usr/bin/viewer");
}

TEST_F(EditListItemDialogTest, ApplyStoresThenApplies) {
    open();
    dialog->nameField()->setEditText(QStringLiteral("Applied"));
    QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
    EXPECT_EQ(applies, 1);
    EXPECT_EQ(item.label, "Applied");
    EXPECT_TRUE(dialog->isVisible());
    dialog->widthField()->setText(QStringLiteral("x"));
    ui.messages.clear();
    QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
    // "x" is no number, so the store is refused and the callback is not called a second time.
    EXPECT_EQ(applies, 1); // refused: nothing saved
    EXPECT_EQ(ui.messages.size(), 1u);
    QTest::mouseClick(button("help"), Qt::LeftButton);
    EXPECT_EQ(ui.helpTopics, std::vector<int>{104});
}

// The tool tip setup on the live settings.
class ToolTipSetupDialogTest : public ::testing::Test {
protected:
    void open() {
        // Works on the configuration directly, without a session or a callback; what OK writes can
        // be read from config.global at once.
        dialog = std::make_unique<ToolTipSetupDialog>(config, ui);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
    }
    QCheckBox* box(const char* name) {
        return dialog->findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    void click(const char* name) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(name)),
                          Qt::LeftButton);
    }

    Configuration config = Configuration::defaults();
    test::ScriptedUserInterface ui;
    std::unique_ptr<ToolTipSetupDialog> dialog;
};

TEST_F(ToolTipSetupDialogTest, SplitCharacterAboveAsciiIsKeptAndALetterMeansNone) {
    config.global.set(GlobalSettings::toolTipLineSplit, static_cast<char>(0xA6));
    open();
    EXPECT_EQ(dialog->splitField()->text(), QString(QChar(0xA6)));
    dialog->accept();
    // The cast is needed because 0xA6 is negative where char is signed and would then not compare
    // equal to the positive constant.
    EXPECT_EQ(static_cast<std::uint8_t>(config.global.get(GlobalSettings::toolTipLineSplit)), 0xA6);

    // 0x01 is the stored value for "no split character". A letter and an empty field both give it,
    // "|" is kept as typed, and when read back it is shown as an empty field.
    for (auto [typed, stored] :
         {std::pair{"x", '\x01'}, std::pair{"|", '|'}, std::pair{"", '\x01'}}) {
        open();
        dialog->splitField()->setText(QString::fromLatin1(typed));
        dialog->accept();
        EXPECT_EQ(config.global.get(GlobalSettings::toolTipLineSplit), stored) << typed;
    }
    config.global.set(GlobalSettings::toolTipLineSplit, '\x01');
    open();
    EXPECT_EQ(dialog->splitField()->text(), "");
}

TEST_F(ToolTipSetupDialogTest, OkWritesFlagsColoursAndFontCancelNothing) {
    config.global.set(GlobalSettings::toolTipOptions, 0x7 | 0x100);
    config.global.setUnsigned(GlobalSettings::toolTipBackground, kNoColour);
    open();
    box("ownText")->setChecked(false);
    ui.colourAnswers.push_back({0x00FFEE, std::nullopt});
    click("setBackground");
    EXPECT_EQ(ui.colourRequests, std::vector<std::uint32_t>{0});
    // The chosen colour waits in the dialog until OK, unlike in the list properties, where it goes
    // into the header at once. That is why reject() needs no restore here.
    EXPECT_EQ(config.global.getUnsigned(GlobalSettings::toolTipBackground), kNoColour);
    dialog->reject();
    EXPECT_EQ(config.global.get(GlobalSettings::toolTipOptions), 0x107);

    open();
    box("ownText")->setChecked(false);
    ui.colourAnswers.push_back({0x00FFEE, std::nullopt});
    click("setBackground");
    LogFont font;
    font.setFaceName("Mono");
    ui.fontAnswers.push_back(font);
    click("setFont");
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("setText"))->isEnabled());
    dialog->findChild<NumberField*>(QStringLiteral("delay"))->setText(QStringLiteral("5001"));
    dialog->accept();
    // 5001 is one above the limit, so this first accept() is refused and leaves the dialog usable;
    // the second one, with 750, writes the settings.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Please enter an integer between 0 and 5000.");
    dialog->findChild<NumberField*>(QStringLiteral("delay"))->setText(QStringLiteral("750"));
    dialog->accept();
    // The boxes started from 0x7 and "ownText" gives up 0x1, which leaves 0x6. 0x100 has no box,
    // so OK drops it, whereas the cancelled dialog left it in place.
    EXPECT_EQ(config.global.get(GlobalSettings::toolTipOptions), 0x6); // from the boxes alone
    EXPECT_EQ(config.global.getUnsigned(GlobalSettings::toolTipBackground), 0x00FFEEu);
    EXPECT_EQ(config.global.get(GlobalSettings::toolTipFont), font);
    EXPECT_EQ(config.global.get(GlobalSettings::barToolTipDelay), 750);
}

TEST_F(CommandListPropertiesDialogTest, ToolTipSetupOpensFromTheProperties) {
    open();
    ModalDriver driver;
    // Registered before the click, because the click opens a modal dialog and returns only after
    // this handler has closed it.
    driver.onDialog<ToolTipSetupDialog>([](ToolTipSetupDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Tool tip setup for all bars and menus");
        d->reject();
    });
    click("toolTipSetup");
}

} // namespace
} // namespace tarn
