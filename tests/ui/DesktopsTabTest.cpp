/*
 * Checks the page for virtual desktops, its table model and two dialogs on the same settings. They
 * all work on one shared configuration: a dialog fills its controls from it, writes them back on
 * accept and leaves it alone on reject. The tests therefore set controls found by object name, end
 * the dialog and compare the configuration, often with a copy taken beforehand. The fixture fills
 * it with distinct values, so that a write to the wrong field or desktop shows up as a difference.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "TypedComboEnter.h"
#include "app/ConfigApp.h"
#include "pages/ConfigureVirtualDesktopsDialog.h"
#include "pages/DeskSettingsDialog.h"
#include "pages/DesktopTableModel.h"
#include "pages/DesktopsTab.h"
#include "platform/FakePlatform.h"
#include "session/ConfigSession.h"
#include "support/ScriptedUserInterface.h"
#include "ui/ReportListView.h"

namespace tarn {
namespace {

class DesktopsTabTest : public ::testing::Test {
protected:
    DesktopsTabTest()
        : app(platform, ui, PathStyle::Posix),
          session(app.platform(), app.ui(), app.values(), app.config()) {
        Configuration& c = app.config();
        c = Configuration::defaults();
        for (std::size_t i = 0; i < c.global.bytes.size(); ++i) {
            // Each byte depends on its position, cut to eight bits: byte 0 is 11, byte 1 is 48,
            // and byte 7 is 270 - 256 = 14. As 37 is odd, a value comes back after 256 bytes and
            // not sooner, so a byte written in the wrong place is likely to show.
            c.global.bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
        }
        using G = GlobalSettings;
        // The four switches need a plain 0 or 1 in place of the pattern. The tests below turn each
        // one to the opposite value, so both directions are covered.
        c.global.set(G::showAllDesktopsOnTaskbar, 1);
        c.global.set(G::rerunDesktopScript, 0);
        c.global.set(G::showDesktopWhenWindowActivated, 1);
        c.global.set(G::moveWindowToCurrentDesktop, 0);
        c.global.setUnsigned(G::optionFlags, 0xA5A5A7A5u); // bit 9 set among others
        c.strings[ConfigStrings::allDesktopWindows] = "Clock*,Meter";
        for (int d = 0; d < VirtualDesktop::kCount; ++d) {
            VirtualDesktop& desk = c.desktops[static_cast<std::size_t>(d)];
            // A different word for each desktop, 0x1003 for index 3. The settings dialog must
            // leave it as it is.
            desk.word = 0x1000u + static_cast<std::uint32_t>(d);
            // The first desktop keeps its empty texts, which gives the table a row of "(none)"
            // entries.
            if (d != 0) {
                desk.name = "Desk" + std::to_string(d);
                desk.initialList = "List" + std::to_string(d);
                desk.wallpaper = "/pictures/w" + std::to_string(d) + ".bmp";
            }
        }
    }

    // A wrong name fails the test with that name in the report and yields null. ASSERT cannot be
    // used here, since it returns without a value.
    template <class T> static T* control(QWidget& parent, const char* name) {
        auto* w = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    FakePlatform platform;
    test::ScriptedUserInterface ui;
    ConfigApp app;
    ConfigSession session;
};

TEST_F(DesktopsTabTest, RowsShowNumberAndTextsOrNone) {
    DesktopTableModel model(app.config());
    ASSERT_EQ(model.rowCount(), 9);
    // The number shown counts from one while rows and desktops count from zero, so the row that
    // holds "Desk2" is the one numbered 3.
    EXPECT_EQ(model.cellText(0, 0), "1");
    EXPECT_EQ(model.cellText(8, 0), "9");
    for (int column = 1; column < 4; ++column) {
        EXPECT_EQ(model.cellText(0, column), "(none)");
    }
    EXPECT_EQ(model.cellText(2, 1), "Desk2");
    EXPECT_EQ(model.cellText(2, 2), "List2");
    EXPECT_EQ(model.cellText(2, 3), "/pictures/w2.bmp");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Initial List");
}

TEST_F(DesktopsTabTest, TheTabEnablesEditOnlyForASelectedRow) {
    DesktopsTab page(session, false);
    page.onSetActive();
    auto* edit = control<QPushButton>(page, "edit");
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(page.selectedRow(), -1);
    page.list()->selectRow(4);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(page.selectedRow(), 4);
    // Opening the page again drops the selection, and Edit goes off with it: the button must not
    // stay enabled without a row to act on.
    page.onSetActive();
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(page.selectedRow(), -1);
}

TEST_F(DesktopsTabTest, EditingARowFromTheTabStoresAndRedrawsIt) {
    DesktopsTab page(session, false);
    page.show();
    QApplication::setActiveWindow(&page);
    page.onSetActive();
    page.list()->selectRow(2);
    // The focus starts on the button, where a click would leave it. Otherwise the check that it
    // ends on the list could pass without anything having moved it.
    control<QPushButton>(page, "edit")->setFocus();
    // Queued before editSelected() because that call runs the dialog modally and returns when it
    // is closed. The timer fires in the dialog's own event loop, where it can find the dialog,
    // fill it in and accept it.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<DeskSettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Row 2 is the third desktop, so the title says 3.
        EXPECT_EQ(dialog->windowTitle(), "Desk 3 Settings");
        dialog->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Mail"));
        dialog->accept();
    });
    page.editSelected();
    EXPECT_EQ(app.config().desktops[2].name, "Mail");
    EXPECT_EQ(page.model().cellText(2, 1), "Mail");
    // The keys go back to the list, on the row edited.
    EXPECT_EQ(page.focusWidget(), page.list());
    EXPECT_EQ(page.selectedRow(), 2);
}

TEST_F(DesktopsTabTest, EnterInTheInitialListFieldKeepsTheTypedName) {
    Configuration& c = app.config();
    CommandList& list = c.lists.emplace_back();
    list.applySlotDefaults();
    list.fixed.set(CommandList::name, "Tools");
    // The list's name in other letters, which Qt would take as that list.
    const QString typed = QStringLiteral("tools");
    DeskSettingsDialog dialog(c, 3, ui);
    dialog.show();
    test::typeAndPressEnter(dialog, control<QComboBox>(dialog, "initialList"), typed);
    // The fixture stored "List3" here, so the new value shows two things: Enter confirmed the
    // dialog, and the typed letters were kept instead of the list's "Tools".
    EXPECT_EQ(c.desktops[3].initialList, "tools");
}

// The chooser gives the file system's spelling (UTF-8 here); the field shows the name and the
// configuration keeps it in its code page, or the path is refused with a message.
TEST_F(DesktopsTabTest, ABrowsedWallpaperIsShownByItsNameOrRefused) {
    Configuration& c = app.config();
    const std::string before = c.desktops[3].wallpaper.str();
    DeskSettingsDialog dialog(c, 3, ui);
    // Answers are used in order. The first path has a letter the code page cannot hold and is
    // refused. The second has é, which is the two bytes C3 A9 in UTF-8 and the single byte E9 in
    // the configuration.
    ui.openFileAnswers = {std::string("/home/u/\xD1\x84.bmp"),
                          std::string("/home/u/caf\xC3\xA9.bmp")};
    auto* wallpaper = control<QLineEdit>(dialog, "wallpaper");
    const QString shown = wallpaper->text();
    control<QPushButton>(dialog, "browse")->click();
    // A refused path leaves the field as it was, and the message names the path as the chooser
    // gave it.
    EXPECT_EQ(wallpaper->text(), shown);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].second, "/home/u/\xD1\x84.bmp");
    control<QPushButton>(dialog, "browse")->click();
    EXPECT_EQ(wallpaper->text(), QString::fromUtf8("/home/u/café.bmp"));
    dialog.accept();
    EXPECT_EQ(c.desktops[3].wallpaper, "/home/u/caf\xE9.bmp");
    // Makes sure the path was not there from the start, in which case the check above would say
    // nothing.
    EXPECT_NE(before, "/home/u/caf\xE9.bmp");
}

TEST_F(DesktopsTabTest, DesktopSettingsRoundTripAndNone) {
    Configuration& c = app.config();
    const auto before = c.desktops;
    {
        // First round: accepting with nothing touched must leave all desktops equal to the copy,
        // not just the one that was opened.
        DeskSettingsDialog dialog(c, 3, ui);
        auto* list = control<QComboBox>(dialog, "initialList");
        ASSERT_EQ(list->count(), static_cast<int>(c.lists.size()));
        for (int i = 0; i < list->count(); ++i) {
            EXPECT_EQ(list->itemText(i).toStdString(),
                      c.lists[static_cast<std::size_t>(i)].listName());
        }
        // The fixture adds no list of this name, so the stored text stands in the editable field
        // without a matching entry.
        EXPECT_EQ(list->currentText(), "List3");
        dialog.accept();
    }
    EXPECT_EQ(c.desktops, before);
    {
        DeskSettingsDialog dialog(c, 3, ui);
        // "(none)" in any mix of capitals stands for no text and is stored as an empty string. An
        // initial list, by contrast, is kept as typed even if no such list exists.
        control<QLineEdit>(dialog, "name")->setText(QStringLiteral("(NONE)"));
        control<QComboBox>(dialog, "initialList")->setEditText(QStringLiteral("NoSuchList"));
        control<QLineEdit>(dialog, "wallpaper")->setText(QStringLiteral("(None)"));
        dialog.accept();
    }
    EXPECT_EQ(c.desktops[3].name, "");
    EXPECT_EQ(c.desktops[3].initialList, "NoSuchList");
    EXPECT_EQ(c.desktops[3].wallpaper, "");
    // This word has no control in the dialog and has to survive the accept.
    EXPECT_EQ(c.desktops[3].word, before[3].word);
    {
        DeskSettingsDialog dialog(c, 5, ui);
        control<QLineEdit>(dialog, "name")->setText(QStringLiteral("Lost"));
        dialog.reject();
    }
    EXPECT_EQ(c.desktops[5], before[5]);
}

TEST_F(DesktopsTabTest, TheWallpaperChooserFillsTheEdit) {
    DeskSettingsDialog dialog(app.config(), 1, ui);
    // The empty answer is a chooser that was cancelled: the field keeps the fixture's
    // "/pictures/w1.bmp". The second answer is a file picked.
    ui.openFileAnswers = {std::nullopt, std::string("/pictures/sea.jpg")};
    dialog.chooseWallpaper();
    EXPECT_EQ(control<QLineEdit>(dialog, "wallpaper")->text(), "/pictures/w1.bmp");
    dialog.chooseWallpaper();
    EXPECT_EQ(control<QLineEdit>(dialog, "wallpaper")->text(), "/pictures/sea.jpg");
    ASSERT_EQ(ui.openFileRequests.size(), 2u);
    ASSERT_EQ(ui.openFileRequests[0].filters.size(), 1u);
    EXPECT_EQ(ui.openFileRequests[0].filters[0].caption, "Wallpaper files (*.bmp;*.jpg;*.jpeg)");
    EXPECT_EQ(ui.openFileRequests[0].filters[0].patterns, "*.bmp;*.jpg;*.jpeg");
    dialog.accept();
    EXPECT_EQ(app.config().desktops[1].wallpaper, "/pictures/sea.jpg");
}

TEST_F(DesktopsTabTest, NoListsGiveAnEmptyDropDown) {
    app.config().lists.clear();
    DeskSettingsDialog dialog(app.config(), 0, ui);
    EXPECT_EQ(control<QComboBox>(dialog, "initialList")->count(), 0);
}

TEST_F(DesktopsTabTest, ConfigureRoundTripKeepsEveryByte) {
    const Configuration before = app.config();
    {
        ConfigureVirtualDesktopsDialog dialog(app.config(), ui);
        // Checked because bit 9 of the option word, 0x200, is set in the fixture's value.
        EXPECT_TRUE(control<QCheckBox>(dialog, "pressedButton")->isChecked());
        dialog.accept();
    }
    // Comparing the whole block shows that accepting wrote back the same switch values and left
    // the other option bits and the bytes around them alone.
    EXPECT_EQ(app.config().global.bytes, before.global.bytes);
    EXPECT_EQ(app.config().strings, before.strings);
}

TEST_F(DesktopsTabTest, EachSwitchWritesItsField) {
    using G = GlobalSettings;
    // One switch, the state to put it in, and the value its field must then have. The expected
    // bytes are the old ones with that single field replaced, so a dialog that also touched
    // another field would fail.
    struct Case {
        const char* control;
        bool checked;
        WordField field;
        std::uint32_t expected;
    };
    // The first four are turned against their starting value. In the last, clearing bit 9 takes
    // 0x200 from 0xA5A5A7A5 and leaves 0xA5A5A5A5, with the other bits unchanged.
    const Case cases[] = {
        {"allOnTaskbar", false, G::showAllDesktopsOnTaskbar, 0},
        {"rerunScript", true, G::rerunDesktopScript, 1},
        {"showDesktop", false, G::showDesktopWhenWindowActivated, 0},
        {"moveWindow", true, G::moveWindowToCurrentDesktop, 1},
        {"pressedButton", false, G::optionFlags, 0xA5A5A5A5u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const Configuration before = app.config();
        ConfigureVirtualDesktopsDialog dialog(app.config(), ui);
        control<QCheckBox>(dialog, c.control)->setChecked(c.checked);
        dialog.accept();
        Configuration expected = before;
        expected.global.setUnsigned(c.field, c.expected);
        EXPECT_EQ(app.config().global.bytes, expected.global.bytes);
        // Puts the fixture's state back, so that each case differs from it in one switch alone.
        app.config() = before;
    }
    {
        // The same text is typed twice, first rejected and then accepted, so the way the dialog is
        // closed makes the difference.
        ConfigureVirtualDesktopsDialog dialog(app.config(), ui);
        control<QLineEdit>(dialog, "allDesktopWindows")->setText(QStringLiteral("Pad*"));
        dialog.reject();
    }
    EXPECT_EQ(app.config().strings[ConfigStrings::allDesktopWindows], "Clock*,Meter");
    {
        ConfigureVirtualDesktopsDialog dialog(app.config(), ui);
        control<QLineEdit>(dialog, "allDesktopWindows")->setText(QStringLiteral("Pad*"));
        dialog.accept();
    }
    EXPECT_EQ(app.config().strings[ConfigStrings::allDesktopWindows], "Pad*");
}

TEST_F(DesktopsTabTest, TheDefaultOptionWordStaysWhenTheBoxWasClear) {
    // 49 is 0x31, with bits 0, 4 and 5 set and bit 9 clear, so the box starts unchecked and
    // accepting must not set anything.
    app.config().global.setUnsigned(GlobalSettings::optionFlags, 49);
    ConfigureVirtualDesktopsDialog dialog(app.config(), ui);
    EXPECT_FALSE(control<QCheckBox>(dialog, "pressedButton")->isChecked());
    dialog.accept();
    EXPECT_EQ(app.config().global.getUnsigned(GlobalSettings::optionFlags), 49u);
    ConfigureVirtualDesktopsDialog again(app.config(), ui);
    control<QCheckBox>(again, "pressedButton")->setChecked(true);
    again.accept();
    // Checking the box adds bit 9 to what was there: 49 + 512 = 561.
    EXPECT_EQ(app.config().global.getUnsigned(GlobalSettings::optionFlags), 49u | 0x200u);
}

} // namespace
} // namespace tarn
