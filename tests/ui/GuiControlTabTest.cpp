/*
 * Drives a settings page against an in-memory configuration and checks what it writes back. The
 * fixture fills three byte records and two strings with known values, builds the page on a session
 * over them and activates it. The tests then change controls, leave the page through onKillActive
 * and compare the whole records, so a stray write shows up as well as a missing one. Refused input
 * has to keep the page, give one message and leave the compared records as they were.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "app/ConfigApp.h"
#include "pages/GuiControlTab.h"
#include "platform/FakePlatform.h"
#include "session/ConfigSession.h"
#include "shared/ByteOrder.h"
#include "support/ScriptedUserInterface.h"
#include "ui/NumberField.h"

namespace tarn {
namespace {

// Members are built in declaration order: app takes platform and ui, session takes parts of app,
// and page takes the session. Destruction runs in reverse, so the page goes before everything it
// was built on.
class GuiControlTabTest : public ::testing::Test {
protected:
    GuiControlTabTest()
        : app(platform, ui, PathStyle::Posix),
          session(app.platform(), app.ui(), app.values(), app.config()) {
        Configuration& c = app.config();
        c = Configuration::defaults();
        // Every byte distinctive, then each bound field a value its control can show.
        for (std::size_t i = 0; i < c.global.bytes.size(); ++i) {
            // The cast keeps the low eight bits: index 0 gives 11, index 1 gives 48, and index 7
            // gives 270, stored as 14. As 37 is odd, no value repeats within 256 bytes, so a byte
            // moved or overwritten is noticed. The two loops below use other factors, so that the
            // records differ from each other as well.
            c.global.bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
        }
        for (std::size_t i = 0; i < c.task.bytes.size(); ++i) {
            c.task.bytes[i] = static_cast<std::uint8_t>(i * 53 + 5);
        }
        for (std::size_t i = 0; i < c.wallpaper.bytes.size(); ++i) {
            c.wallpaper.bytes[i] = static_cast<std::uint8_t>(i * 29 + 3);
        }
        using G = GlobalSettings;
        for (auto f : {G::moveActivatedWindows, G::disableSaverIfDialUp, G::panAtScreenEdge,
                       G::activateOnHover, G::filteredTextToActiveList}) {
            c.global.set(f, 1);
        }
        c.global.set(G::forceNewWindowsOnScreen, 0);
        c.global.set(G::activateOnlyOverCaption, 0);
        // 2 is the third state of a check box, shown as partially checked. These fields make sure
        // that leaving the page does not flatten it to 0 or 1.
        for (auto f : {G::showMovedWindowSize, G::enlargeFileDialogs, G::autoClick,
                       G::middleMouseScrolls, G::keepClips}) {
            c.global.set(f, 2);
        }
        // The four numbers must lie in the ranges the page accepts, or leaving it unchanged would
        // be refused: 250 to 5000, 1 to 999, 0 to 5000 and 2 to 99. The last two sit on their
        // lower bounds.
        c.global.set(G::autoClickDelay, 4321);
        c.global.set(G::panStepSize, 998);
        c.global.set(G::activateOnHoverDelay, 0);
        c.global.set(G::clipsKept, 2);
        c.task.set(TaskInfo::disableCapsLock, 1);
        c.task.set(TaskInfo::disableScrollLock, 0);
        c.task.set(TaskInfo::shiftClearsCapsLock, 2);
        c.task.set(TaskInfo::centerActivatedWindows, 1);
        c.wallpaper.set(WallpaperInfo::restartSaverIfChanged, 1);
        c.strings[ConfigStrings::noScrollWindows] = "Calc*,Notepad";
        // 250 characters is the longest filter accepted; the refusal test goes one further.
        c.strings[ConfigStrings::clipFilter] = std::string(250, 'f');
        // The page is built and activated only after the configuration is filled, because
        // onSetActive is what brings the values into the controls.
        page = std::make_unique<GuiControlTab>(session, false);
        page->onSetActive();
    }

    // Finds a control by its Qt object name; T has to be its class or a base of it. The check is
    // an EXPECT because an ASSERT can't be used in a function that returns a value.
    template <class T> T* control(const char* name) {
        auto* w = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    FakePlatform platform;
    test::ScriptedUserInterface ui;
    ConfigApp app;
    ConfigSession session;
    std::unique_ptr<GuiControlTab> page;
};

TEST_F(GuiControlTabTest, LeavingUnchangedKeepsEveryByte) {
    // A full copy, taken before leaving, since the page writes into the live configuration.
    const Configuration before = app.config();
    ASSERT_TRUE(page->onKillActive());
    EXPECT_TRUE(ui.messages.empty());
    // Comparing raw bytes also covers those that no control is bound to.
    EXPECT_EQ(app.config().global.bytes, before.global.bytes);
    EXPECT_EQ(app.config().task.bytes, before.task.bytes);
    EXPECT_EQ(app.config().wallpaper.bytes, before.wallpaper.bytes);
    EXPECT_EQ(app.config().strings, before.strings);
    EXPECT_EQ(control<QCheckBox>("keepClips")->checkState(), Qt::PartiallyChecked);
}

TEST_F(GuiControlTabTest, EachControlWritesItsField) {
    enum Record { Global, Task, Wallpaper };
    // A case with text is typed into a number field and its state is ignored; a case with null
    // text sets a check box to the state.
    struct Case {
        const char* control;
        Qt::CheckState state; // boxes
        const char* text;     // numbers and edits
        Record record;
        std::uint16_t offset;
        std::int32_t expected;
    };
    using G = GlobalSettings;
    using T = TaskInfo;
    // Each expected value differs from the one the fixture stored, so a control that writes
    // nothing fails its case. The numbers lie on range limits, and " 5000" shows that a leading
    // space is accepted.
    const Case cases[] = {
        {"disableCapsLock", Qt::Unchecked, nullptr, Task, T::disableCapsLock.offset, 0},
        {"disableScrollLock", Qt::Checked, nullptr, Task, T::disableScrollLock.offset, 1},
        {"shiftClearsCapsLock", Qt::Checked, nullptr, Task, T::shiftClearsCapsLock.offset, 1},
        {"centerActivated", Qt::Unchecked, nullptr, Task, T::centerActivatedWindows.offset, 0},
        {"moveActivated", Qt::Unchecked, nullptr, Global, G::moveActivatedWindows.offset, 0},
        {"saverDialUp", Qt::Unchecked, nullptr, Global, G::disableSaverIfDialUp.offset, 0},
        {"restartSaver", Qt::Unchecked, nullptr, Wallpaper,
         WallpaperInfo::restartSaverIfChanged.offset, 0},
        {"showMovedSize", Qt::Unchecked, nullptr, Global, G::showMovedWindowSize.offset, 0},
        {"forceOnScreen", Qt::Checked, nullptr, Global, G::forceNewWindowsOnScreen.offset, 1},
        {"enlargeFileDialogs", Qt::Checked, nullptr, Global, G::enlargeFileDialogs.offset, 1},
        {"panAtEdge", Qt::Unchecked, nullptr, Global, G::panAtScreenEdge.offset, 0},
        {"panStep", Qt::Unchecked, "1", Global, G::panStepSize.offset, 1},
        {"autoClick", Qt::Unchecked, nullptr, Global, G::autoClick.offset, 0},
        {"clickDelay", Qt::Unchecked, "250", Global, G::autoClickDelay.offset, 250},
        {"activateOnHover", Qt::Unchecked, nullptr, Global, G::activateOnHover.offset, 0},
        {"activateDelay", Qt::Unchecked, " 5000", Global, G::activateOnHoverDelay.offset, 5000},
        {"onlyOverCaption", Qt::Checked, nullptr, Global, G::activateOnlyOverCaption.offset, 1},
        {"middleScrolls", Qt::Checked, nullptr, Global, G::middleMouseScrolls.offset, 1},
        {"keepClips", Qt::Unchecked, nullptr, Global, G::keepClips.offset, 0},
        {"clipCount", Qt::Unchecked, "99", Global, G::clipsKept.offset, 99},
        {"filteredToActive", Qt::Unchecked, nullptr, Global, G::filteredTextToActiveList.offset, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const Configuration before = app.config();
        // Refills the controls from the restored configuration. Without it the previous case's
        // change would still be in its control and be written again.
        page->onSetActive();
        if (c.text) {
            control<NumberField>(c.control)->setText(QString::fromLatin1(c.text));
        } else {
            control<QCheckBox>(c.control)->setCheckState(c.state);
        }
        ASSERT_TRUE(page->onKillActive());
        // The expectation is the old configuration with a single 32-bit field replaced. For 5000,
        // which is 0x1388, the bytes at the offset become 88 13 00 00.
        Configuration expected = before;
        std::uint8_t* bytes = c.record == Global ? expected.global.bytes.data()
                              : c.record == Task ? expected.task.bytes.data()
                                                 : expected.wallpaper.bytes.data();
        storeLe32(bytes + c.offset, static_cast<std::uint32_t>(c.expected));
        // All three records are compared in each case, so a control bound to the right offset in
        // the wrong record is caught too.
        EXPECT_EQ(app.config().global.bytes, expected.global.bytes);
        EXPECT_EQ(app.config().task.bytes, expected.task.bytes);
        EXPECT_EQ(app.config().wallpaper.bytes, expected.wallpaper.bytes);
        // Puts the fixture's values back, so that the cases don't build on each other.
        app.config() = before;
    }
    for (auto [name, entry] : {std::pair{"noScrollWindows", ConfigStrings::noScrollWindows},
                               std::pair{"clipFilter", ConfigStrings::clipFilter}}) {
        page->onSetActive();
        control<QLineEdit>(name)->setText(QStringLiteral("Word*"));
        ASSERT_TRUE(page->onKillActive());
        EXPECT_EQ(std::string(app.config().strings[entry]), "Word*") << name;
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(GuiControlTabTest, RefusalsKeepThePageAndWriteNothing) {
    struct Case {
        const char* control;
        QString text;
        const char* message;
    };
    // The range cases lie one step outside a limit, such as 249 below 250 or 100 above 99. Text
    // that is no number and a negative clip count have messages of their own, and the filter is
    // one character over its 250.
    const Case cases[] = {
        {"clickDelay", "249", "Please enter an integer between 250 and 5000."},
        {"panStep", "0", "Please enter an integer between 1 and 999."},
        {"activateDelay", "5001", "Please enter an integer between 0 and 5000."},
        {"activateDelay", "12a", "Please enter an integer."},
        {"clipCount", "100", "Please enter an integer between 2 and 99."},
        {"clipCount", "-2", "Please enter a positive integer."},
        {"clipFilter", QString(251, QLatin1Char('x')), "Please enter no more than 250 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const Configuration before = app.config();
        page->onSetActive();
        // A valid change made next to the bad one. The stored value is 1, so if the page wrote its
        // fields before finishing its checks, the task bytes compared below would differ.
        control<QCheckBox>("disableCapsLock")->setChecked(false);
        // Looked up directly and not through control(), which would record a failure for
        // clipFilter: that one is a line edit, so the null result here selects the other branch.
        if (auto* number = page->findChild<NumberField*>(QString::fromLatin1(c.control))) {
            number->setText(c.text);
        } else {
            control<QLineEdit>(c.control)->setText(c.text);
        }
        // Messages pile up in the scripted interface, so they are cleared for the count of exactly
        // one to hold in each case.
        ui.messages.clear();
        EXPECT_FALSE(page->onKillActive());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_EQ(app.config().task.bytes, before.task.bytes);
        EXPECT_EQ(app.config().global.bytes, before.global.bytes);
        EXPECT_EQ(app.config().strings, before.strings);
    }
}

TEST_F(GuiControlTabTest, TheFirstFailingNumberIsReportedInCheckingOrder) {
    // Both wrong: the click delay is checked before the clip count, although it comes later.
    control<NumberField>("clipCount")->setText(QStringLiteral("1"));
    // 1 is below both minimums, 2 for the clip count and 250 for the click delay, so the range in
    // the message tells which field was checked first.
    control<NumberField>("clickDelay")->setText(QStringLiteral("1"));
    EXPECT_FALSE(page->onKillActive());
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages[0].text, "Please enter an integer between 250 and 5000.");
}

} // namespace
} // namespace tarn
