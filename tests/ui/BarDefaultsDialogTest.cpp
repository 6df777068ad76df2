/*
 * Drives the real BarDefaultsDialog over an in-memory Configuration and checks which bytes and
 * strings change when it is accepted or rejected. The fixture owns the configuration, a scripted
 * user interface and the current dialog; open() builds a dialog from the configuration as it
 * stands, so a test prepares its values first and opens afterwards. Check boxes are tested from a
 * table that ties a control name to a 32-bit word, read and written as raw bytes so that a write
 * to the wrong place shows up. Reopening after accept() proves that the stored value is also shown
 * again correctly.
 */
#include "CommandWidgetFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <span>

#include "config/Colour.h"
#include "lists/BarDefaultsDialog.h"
#include "lists/ToolTipSetupDialog.h"

namespace tarn {
namespace {

using test::ModalDriver;

// The name is set after the slot defaults, so nothing the defaults put in that field can replace
// it.
CommandList namedList(const std::string& name) {
    CommandList list;
    list.applySlotDefaults();
    list.fixed.set(CommandList::name, name);
    return list;
}

// One check box of the dialog and the word it is bound to.
struct BoundBox {
    const char* control;
    bool task; // TaskInfo, else GlobalSettings
    // Offset of the word's lowest byte within its own block. The same number can occur in both
    // blocks: 48 is iconsOnMenus in the task settings and rightSelects in the global ones, so it
    // means nothing without the task flag.
    std::uint16_t offset;
    // True where the box also has a partially checked state, which is stored as 2; the other boxes
    // store only 0 or 1.
    bool threeState;
};

constexpr BoundBox kBoxes[] = {
    {"ownFont", true, 32, false},          {"ownText", true, 36, false},
    {"ownBackground", true, 40, false},    {"cacheIcons", true, 92, true},
    {"forceCursor", false, 288, false},    {"iconsOnList", true, 44, true},
    {"iconsOnMenus", true, 48, true},      {"trackNewWindows", false, 412, false},
    {"trayIconized", false, 152, true},    {"hideCaptionBars", false, 364, false},
    {"includeDialogs", false, 296, false}, {"menuOnMouseDown", false, 444, true},
    {"rightSelects", false, 48, false},    {"defaultNoIcons", true, 88, false},
    {"wideLeftColumn", true, 24, false},   {"less3D", false, 180, false},
    {"moveToEdge", false, 316, false},     {"hideFolderMenu", true, 28, true},
};

// Offset in the global settings, not the task settings, where 24 belongs to wideLeftColumn. It is
// kept out of kBoxes because its word holds a delay rather than a box state.
constexpr std::uint16_t kFolderToolTipDelay = 24;

// The dialog on the live settings, with three lists to name.
class BarDefaultsTest : public ::testing::Test {
protected:
    // The lists are added out of alphabetical order and in mixed case, which lets the combo box
    // test see that the dialog sorts them.
    BarDefaultsTest() : config(Configuration::defaults()) {
        for (const char* name : {"Tray", "bar", "Apps"}) {
            config.lists.push_back(namedList(name));
        }
    }

    // Replaces any dialog from an earlier call, which destroys its widgets; pointers got from
    // box(), combo() or control() must be fetched again afterwards.
    void open() {
        dialog = std::make_unique<BarDefaultsDialog>(config, ui);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
    }
    QCheckBox* box(const char* name) { return dialog->control<QCheckBox>(name); }
    QComboBox* combo(const char* name) { return dialog->control<QComboBox>(name); }
    void click(const char* name) {
        QTest::mouseClick(dialog->control<QPushButton>(name), Qt::LeftButton);
    }
    std::uint32_t word(bool task, std::uint16_t offset) const {
        // Both branches are converted to a span explicitly so that the conditional has a single
        // type, whichever block is picked.
        const std::span<const std::uint8_t> bytes =
            task ? std::span<const std::uint8_t>(config.task.bytes)
                 : std::span<const std::uint8_t>(config.global.bytes);
        // Puts the word together lowest byte first, whatever the byte order of the host: D2 04 00
        // 00 reads as 0x04D2, which is 1234. The caller must keep offset + 3 inside the block, as
        // nothing here checks it.
        return static_cast<std::uint32_t>(bytes[offset] | (bytes[offset + 1] << 8) |
                                          (bytes[offset + 2] << 16) | (bytes[offset + 3] << 24));
    }
    // The inverse of word(): byte i receives bits 8*i to 8*i + 7, so 1234 is written as D2 04 00
    // 00.
    void setWord(bool task, std::uint16_t offset, std::uint32_t value) {
        const std::span<std::uint8_t> bytes = task ? std::span<std::uint8_t>(config.task.bytes)
                                                   : std::span<std::uint8_t>(config.global.bytes);
        for (int i = 0; i < 4; ++i) {
            bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }
    // Every bound word 0, the list names empty.
    void clearBound() {
        for (const BoundBox& b : kBoxes) {
            setWord(b.task, b.offset, 0);
        }
        setWord(false, kFolderToolTipDelay, 0);
    }

    Configuration config;
    test::ScriptedUserInterface ui;
    // Declared last and so destroyed first, while the configuration and user interface it was
    // built on still exist.
    std::unique_ptr<BarDefaultsDialog> dialog;
};

// Guards against OK normalising or dropping data the dialog does not show: opening and accepting
// with no edits must give back an identical configuration.
TEST_F(BarDefaultsTest, OkOnDistinctiveValuesLeavesEveryByteUnchanged) {
    // Every byte distinctive, then each bound word a state its box can show, in a mix.
    for (std::size_t i = 0; i < config.task.bytes.size(); ++i) {
        // The cast keeps the low eight bits. As 7 is odd, no value recurs within 256 consecutive
        // bytes, so a word copied from a wrong offset cannot pass unnoticed. The factor 11 below
        // does the same for the global block.
        config.task.bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    for (std::size_t i = 0; i < config.global.bytes.size(); ++i) {
        config.global.bytes[i] = static_cast<std::uint8_t>(i * 11 + 5);
    }
    int n = 0;
    for (const BoundBox& b : kBoxes) {
        // The counter runs through the whole table, so neighbouring boxes differ: ownText is
        // number 1 and gets 1 % 2 = 1, iconsOnList is number 5 and gets 5 % 3 = 2. A value outside
        // the box's range could not be shown, and so could not be expected to survive.
        setWord(b.task, b.offset, static_cast<std::uint32_t>(n++ % (b.threeState ? 3 : 2)));
    }
    setWord(false, kFolderToolTipDelay, 1234);
    config.strings[ConfigStrings::omitStrings] = "Notepad, - Mozilla";
    config.strings[ConfigStrings::hiddenWindowsShown] = "Hidden one,Other";
    config.strings[ConfigStrings::trayListName] = "TRAY"; // another case than the list's
    config.strings[ConfigStrings::openListName] = "Apps";
    config.strings[ConfigStrings::activeListName] = "bar";
    config.strings[ConfigStrings::iconsListName] = "";
    // Fills the remaining empty strings so that losing one would be noticed. The icons list name
    // stays empty because the test also needs a field that shows "(none)" and is stored as empty
    // again.
    for (int e = 0; e < ConfigStrings::kCount; ++e) {
        if (config.strings[e].view().empty() && e != ConfigStrings::iconsListName) {
            config.strings[e] = "entry " + std::to_string(e);
        }
    }
    const Configuration before = config;

    open();
    EXPECT_EQ(combo("trayList")->currentText(), "TRAY");
    EXPECT_EQ(combo("iconsList")->currentText(), "(none)");
    EXPECT_TRUE(box("folderToolTips")->isChecked());
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(config.task.bytes, before.task.bytes);
    EXPECT_EQ(config.global.bytes, before.global.bytes);
    EXPECT_EQ(config.strings, before.strings);
    EXPECT_TRUE(ui.messages.empty());
}

// Checks one box at a time from an all-zero start, so that a box bound to a neighbour's word, or
// writing more than its own, fails under its own trace.
TEST_F(BarDefaultsTest, EachBoxWritesItsWordAndNothingElse) {
    struct Case {
        BoundBox box;
        Qt::CheckState state;
        std::uint32_t stored;
    };
    std::vector<Case> cases;
    for (const BoundBox& b : kBoxes) {
        // The stored numbers are not Qt's own: Qt::Checked is 2 but is stored as 1, and
        // Qt::PartiallyChecked is 1 but is stored as 2. Casting the state straight to the word
        // would swap the two.
        cases.push_back({b, Qt::Checked, 1});
        if (b.threeState) {
            cases.push_back({b, Qt::PartiallyChecked, 2});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box.control) + " " + std::to_string(c.state));
        clearBound();
        const Configuration before = config;
        open();
        ASSERT_EQ(box(c.box.control)->isTristate(), c.box.threeState);
        ASSERT_EQ(box(c.box.control)->checkState(), Qt::Unchecked);
        box(c.box.control)->setCheckState(c.state);
        dialog->accept();
        EXPECT_EQ(word(c.box.task, c.box.offset), c.stored);
        Configuration expected = before;
        const std::span<std::uint8_t> bytes = c.box.task
                                                  ? std::span<std::uint8_t>(expected.task.bytes)
                                                  : std::span<std::uint8_t>(expected.global.bytes);
        // Setting the low byte is enough, since clearBound() left the other three at 0 and the
        // stored value is at most 2.
        bytes[c.box.offset] = static_cast<std::uint8_t>(c.stored);
        EXPECT_EQ(config.task.bytes, expected.task.bytes);
        EXPECT_EQ(config.global.bytes, expected.global.bytes);
        // Stored, then shown again the same way.
        open();
        EXPECT_EQ(box(c.box.control)->checkState(), c.state);
        box(c.box.control)->setCheckState(Qt::Unchecked);
        dialog->accept();
        EXPECT_EQ(word(c.box.task, c.box.offset), 0u);
    }

    // The two texts.
    open();
    dialog->control<QLineEdit>("omitStrings")->setText(QStringLiteral("Untitled"));
    // Longer than the field holds: of the 300 characters, the first 263 are expected to be kept.
    dialog->control<QLineEdit>("hiddenCaptions")->setText(QString(300, QLatin1Char('h')));
    dialog->accept();
    EXPECT_EQ(config.strings[ConfigStrings::omitStrings], "Untitled");
    EXPECT_EQ(config.strings[ConfigStrings::hiddenWindowsShown], std::string(263, 'h'));
}

// One check box stands for a whole delay, so the dialog has to remember the number it opened with.
// Going from 1234 to off and on again must give 1234, while switching on from 0 has nothing to
// restore and gives 750.
TEST_F(BarDefaultsTest, TheToolTipBoxKeepsTheDelayUnlessItIsChangedOver) {
    const struct {
        std::uint32_t delay;
        std::vector<bool> clicks; // the box set to these states in turn
        std::uint32_t stored;
    } cases[] = {
        {1234, {}, 1234},            // unchanged keeps the delay
        {0, {}, 0},                  // and keeps none
        {0, {true}, 750},            // newly checked: the usual delay
        {1234, {false}, 0},          // unchecked: no tool tips
        {1234, {false, true}, 1234}, // changed back before OK: as unchanged
        {5000, {}, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << ", " << c.clicks.size() << " changes");
        setWord(false, kFolderToolTipDelay, c.delay);
        open();
        EXPECT_FALSE(box("folderToolTips")->isTristate());
        EXPECT_EQ(box("folderToolTips")->isChecked(), c.delay != 0);
        for (bool state : c.clicks) {
            box("folderToolTips")->setChecked(state);
        }
        dialog->accept();
        // Read through the typed field although it was set by raw offset, which also confirms that
        // kFolderToolTipDelay addresses this field.
        EXPECT_EQ(config.global.get(GlobalSettings::folderMenuToolTipDelay),
                  static_cast<std::int32_t>(c.stored));
    }
}

TEST_F(BarDefaultsTest, ListNameFieldsOfferTheListsAndStoreNoneAsEmpty) {
    config.strings[ConfigStrings::trayListName] = "tray";
    config.strings[ConfigStrings::openListName] = "Gone"; // names no list any more
    config.strings[ConfigStrings::activeListName] = "Apps";
    config.strings[ConfigStrings::iconsListName] = "";
    const std::string omit = config.strings[ConfigStrings::omitStrings].str();
    open();
    QComboBox* tray = combo("trayList");
    QStringList entries;
    for (int i = 0; i < tray->count(); ++i) {
        entries << tray->itemText(i);
    }
    // Sorted without regard to case, after the fixed first entry; a plain byte comparison would
    // put "Tray" before "bar".
    EXPECT_EQ(entries, (QStringList{"(none)", "Apps", "bar", "Tray"}));
    // The stored "tray" matches the list "Tray" despite the case, and the stored spelling is what
    // appears.
    EXPECT_EQ(tray->currentText(), "tray");
    EXPECT_EQ(combo("openList")->currentText(), "(none)");
    EXPECT_EQ(combo("activeList")->currentText(), "Apps");
    EXPECT_EQ(combo("iconsList")->currentText(), "(none)");

    combo("activeList")->setCurrentIndex(0); // "(none)" chosen
    combo("iconsList")->setEditText(QStringLiteral("Typed by hand, longer than a name may be"));
    // Typed text counts as no list in any case, so "(NONE)" must be stored as empty and not as a
    // name.
    tray->setEditText(QStringLiteral("(NONE)"));
    dialog->accept();
    EXPECT_EQ(config.strings[ConfigStrings::trayListName], "");
    EXPECT_EQ(config.strings[ConfigStrings::openListName], ""); // shown as "(none)"
    EXPECT_EQ(config.strings[ConfigStrings::activeListName], "");
    // Cut to 31 characters, giving "Typed by hand, longer than a na". No list has that name, which
    // is why the reopened dialog below shows "(none)".
    EXPECT_EQ(config.strings[ConfigStrings::iconsListName],
              std::string("Typed by hand, longer than a name may be").substr(0, 31));
    EXPECT_EQ(config.strings[ConfigStrings::omitStrings], omit);
    // A name that names no list opens as "(none)".
    open();
    EXPECT_EQ(combo("iconsList")->currentText(), "(none)");
}

// Runs the dialog twice on one configuration: first choosing a colour and rejecting, then choosing
// a text colour and a font and accepting. Only the second round may reach the configuration.
TEST_F(BarDefaultsTest, SetButtonsFollowTheirBoxesAndOnlyOkWritesTheChoices) {
    clearBound();
    config.task.setUnsigned(TaskInfo::textColour, kNoColour);
    config.task.setUnsigned(TaskInfo::backgroundColour, 0x123456);
    open();
    for (const char* set : {"setFont", "setText", "setBackground"}) {
        EXPECT_FALSE(dialog->control<QPushButton>(set)->isEnabled()) << set;
    }
    box("ownText")->setChecked(true);
    box("ownBackground")->setChecked(true);
    box("ownFont")->setChecked(true);
    // The scripted answer has to be queued before the click, because the button asks for the
    // colour while the click is being handled.
    ui.colourAnswers.push_back({0x00AA00, std::nullopt});
    click("setBackground");
    // The chooser is offered the colour currently stored, and is asked exactly once.
    EXPECT_EQ(ui.colourRequests, std::vector<std::uint32_t>{0x123456});
    dialog->reject();
    EXPECT_EQ(config.task.getUnsigned(TaskInfo::backgroundColour), 0x123456u);
    EXPECT_EQ(config.task.get(TaskInfo::ownBackground), 0);

    open();
    box("ownText")->setChecked(true);
    box("ownFont")->setChecked(true);
    ui.colourAnswers.push_back({0x0000FF, std::nullopt});
    click("setText");
    LogFont font;
    font.setFaceName("Serif");
    ui.fontAnswers.push_back(font);
    click("setFont");
    // The tick on ownBackground from the rejected dialog was not stored, so its button starts
    // disabled here.
    EXPECT_FALSE(dialog->control<QPushButton>("setBackground")->isEnabled());
    EXPECT_EQ(config.task.getUnsigned(TaskInfo::textColour), kNoColour); // held until OK
    click("help");
    EXPECT_EQ(ui.helpTopics, std::vector<int>{119});
    dialog->accept();
    EXPECT_EQ(config.task.getUnsigned(TaskInfo::textColour), 0x0000FFu);
    EXPECT_EQ(config.task.getUnsigned(TaskInfo::backgroundColour), 0x123456u);
    EXPECT_EQ(config.task.get(TaskInfo::font), font);
    EXPECT_EQ(config.task.get(TaskInfo::ownTextColour), 1);
}

TEST_F(BarDefaultsTest, ToolTipSetupOpensFromTheDefaults) {
    open();
    EXPECT_EQ(dialog->windowTitle(), "Defaults for all bars and menus");
    ModalDriver driver;
    // Registered before the click that opens the dialog; the handler rejects it so that the test
    // can go on.
    driver.onDialog<ToolTipSetupDialog>([](ToolTipSetupDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Tool tip setup for all bars and menus");
        d->reject();
    });
    click("toolTipSetup");
}

} // namespace
} // namespace tarn
