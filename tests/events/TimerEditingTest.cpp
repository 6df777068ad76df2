/*
 * Checks the texts and layout of the timer list and the model of the timer dialog. The list
 * functions work on a record or plain numbers and keep no state. The dialog tests share a timer
 * and a change flag held by the fixture: the form gathers edits, storeCommand() and storeTimes()
 * take over what is entered, and commit() writes to the timer and raises the flag if a time was
 * edited.
 */
#include <gtest/gtest.h>

#include <limits>

#include "commands/CommandAreaFixture.h"
#include "events/EditTimerForm.h"
#include "events/TimerEditing.h"

namespace tarn {
namespace {

TimerRecord timerAt(std::int32_t seconds, std::uint32_t flags) {
    TimerRecord timer;
    timer.fixed.set(TimerRecord::currentValue, seconds);
    timer.fixed.setUnsigned(TimerRecord::flags, flags);
    return timer;
}

// The last character is "+" for a running timer and a blank otherwise, so the text's length does
// not depend on the state. Hours are padded to three digits but may grow beyond them. The smallest
// 32-bit value has no positive counterpart in its type: its size, 2147483648 seconds, is 596523
// hours, 14 minutes and 8 seconds.
TEST(TimerEditingTest, TimeColumnShowsHoursMinutesSecondsAndTheRunningMark) {
    struct Case {
        std::int32_t seconds;
        std::uint32_t flags;
        const char* text;
    };
    const Case cases[] = {
        {3725, TimerRecord::kRunning, "001:02:05+"},
        {0, 0, "000:00:00 "},
        {31000 * 3600, 0, "31000:00:00 "},
        {59, TimerRecord::kCountsDown | TimerRecord::kRunning, "000:00:59+"},
        // Other flag bits do not make it running.
        {3600, TimerRecord::kAutoStart | TimerRecord::kLog, "001:00:00 "},
        // Below zero the sign stands before the hours of the value's size.
        {-5, 0, "-000:00:05 "},
        {-3725, TimerRecord::kRunning | TimerRecord::kCountsDown, "-001:02:05+"},
        {std::numeric_limits<std::int32_t>::min(), 0, "-596523:14:08 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimerEditing::timeText(timerAt(c.seconds, c.flags)), c.text) << c.seconds;
    }
}

// The row index gives the letter, 0 for "a" up to 25 for "z"; the record itself does not know it.
TEST(TimerEditingTest, RowsAreLabelledAToZWithTheirNamesAndCommands) {
    TimerRecord timer;
    timer.fixed.set(TimerRecord::name, "Tea");
    timer.commands[TimerRecord::Start].commandText = "notepad.exe";
    timer.commands[TimerRecord::Stop].commandText = "*Timer stop b";
    timer.commands[TimerRecord::Reset].commandText = "calc.exe";
    EXPECT_EQ(TimerEditing::cellText(timer, 0, TimerEditing::NameColumn), "a Tea");
    EXPECT_EQ(TimerEditing::cellText(timer, 25, TimerEditing::NameColumn), "z Tea");
    EXPECT_EQ(TimerEditing::cellText(timer, 2, TimerEditing::StartColumn), "notepad.exe");
    EXPECT_EQ(TimerEditing::cellText(timer, 2, TimerEditing::StopColumn), "*Timer stop b");
    EXPECT_EQ(TimerEditing::cellText(timer, 2, TimerEditing::ResetColumn), "calc.exe");
    EXPECT_EQ(TimerEditing::nameText(TimerRecord{}, 1), "b ");
}

TEST(TimerEditingTest, TheColumnUnderThePointerPicksTheTab) {
    // Widths of the first four columns. Start ends at 10 + 20 + 30 = 60 and Stop at 100; Reset
    // takes everything to the right, so it needs no width. The columns before Start open the Start
    // tab too.
    const std::array<int, 4> widths = {10, 20, 30, 40}; // Stop from 60, Reset from 100
    struct Case {
        bool insideRow;
        int x;
        int tab;
    };
    const Case cases[] = {
        {true, 0, TimerEditing::StartTab},    {true, 59, TimerEditing::StartTab},
        {true, 60, TimerEditing::StopTab},    {true, 99, TimerEditing::StopTab},
        {true, 100, TimerEditing::ResetTab},  {true, 500, TimerEditing::ResetTab},
        {false, 100, TimerEditing::StartTab}, {false, 60, TimerEditing::StartTab},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimerEditing::tabAt(c.insideRow, c.x, widths), c.tab) << c.x;
    }
}

TEST(TimerEditingTest, ColumnsShareTheWidthAndTheLastTakesTheRest) {
    const auto widths = TimerEditing::columnWidths(1000);
    EXPECT_EQ(widths, (std::array<int, 5>{140, 170, 230, 230, 230}));
    const auto odd = TimerEditing::columnWidths(333);
    // 333 does not divide evenly, so the last column has to absorb the rounding for the sum to
    // stay exact.
    EXPECT_EQ(odd[0] + odd[1] + odd[2] + odd[3] + odd[4], 333);
    // A time column too narrow for its text takes room from the last column, no more than it has.
    EXPECT_EQ(TimerEditing::columnWidths(1000, 200), (std::array<int, 5>{140, 200, 230, 230, 200}));
    EXPECT_EQ(TimerEditing::columnWidths(1000, 100), widths);
    // The time column starts from 17 and can gain at most the last column's 23, which makes 40
    // although 500 was asked for.
    EXPECT_EQ(TimerEditing::columnWidths(100, 500), (std::array<int, 5>{14, 40, 23, 23, 0}));
}

class EditTimerModelTest : public test::CommandAreaTest {
protected:
    EditTimerModelTest() {
        timer.fixed.set(TimerRecord::name, "Tea");
        timer.fixed.set(TimerRecord::currentValue, 3725);
        timer.fixed.bytes[8] = 0xAB; // the bytes the editor does not use
        timer.commands[TimerRecord::Start].commandText = "start.exe";
        timer.commands[TimerRecord::Stop].commandText = "stop.exe";
        timer.commands[TimerRecord::Reset].commandText = "reset.exe";
    }

    // The form is given the fixture's own timer and flag, so the tests can see there what commit()
    // wrote.
    std::unique_ptr<EditTimerForm> open(int tab, const std::string& rowName = "b Tea") {
        auto dlg = std::make_unique<EditTimerForm>(timer, flag, rowName, services());
        dlg->open(tab);
        return dlg;
    }

    // The command the area shows, as it would be stored.
    static std::string shown(EditTimerForm& dlg) {
        // Storing into a scratch record lets a test look at the area without changing the timer.
        CommandRecord record;
        dlg.controller().store(record);
        return record.commandText.str();
    }

    TimerRecord timer;
    std::int32_t flag = 0;
};

TEST_F(EditTimerModelTest, EachTabShowsItsCommandAndSwitchingKeepsTheEdits) {
    auto dlg = open(TimerEditing::ResetTab);
    EXPECT_EQ(dlg->currentTab(), TimerEditing::ResetTab);
    EXPECT_EQ(shown(*dlg), "reset.exe");
    dlg->selectTab(TimerEditing::StartTab);
    EXPECT_EQ(shown(*dlg), "start.exe");
    dlg->controller().commandTextEdited("edited.exe");
    dlg->selectTab(TimerEditing::StopTab);
    EXPECT_EQ(shown(*dlg), "stop.exe");
    dlg->selectTab(TimerEditing::StartTab);
    EXPECT_EQ(shown(*dlg), "edited.exe");
    // Switching tabs keeps the edits of the tab being left; the tab that is open at the end needs
    // this call before commit().
    dlg->storeCommand();
    dlg->commit();
    dlg->close();
    EXPECT_EQ(timer.commands[TimerRecord::Start].commandText, "edited.exe");
    EXPECT_EQ(timer.commands[TimerRecord::Stop].commandText, "stop.exe");
    EXPECT_EQ(timer.fixed.bytes[8], 0xAB);
    // The flag stands for edited times, so a changed command leaves it at 0.
    EXPECT_EQ(flag, 0); // only commands changed
}

TEST_F(EditTimerModelTest, OnlyAnEditAfterOpeningMarksTheTimer) {
    auto dlg = open(7); // an unknown tab opens Start
    EXPECT_EQ(dlg->currentTab(), TimerEditing::StartTab);
    // Filling the fields raises the same notification as typing does. Until finishInitialising()
    // is called it must not count as a change.
    dlg->currentValueEdited(); // filling the fields
    EXPECT_FALSE(dlg->changed());
    dlg->finishInitialising();
    EXPECT_EQ(flag, 0);
    dlg->currentValueEdited();
    EXPECT_TRUE(dlg->changed());
    EXPECT_EQ(flag, 0); // until OK
    // 1:02:03 becomes 3723 seconds; the reset value takes hours and minutes only.
    dlg->storeTimes({1, 2, 3}, 4, 5);
    dlg->commit();
    dlg->close();
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(timer.fixed.get(TimerRecord::currentValue), 3723);
    EXPECT_EQ(timer.fixed.get(TimerRecord::resetValue), 4 * 3600 + 5 * 60);
}

TEST_F(EditTimerModelTest, AFlagSetEarlierStaysSetAndTheTitleTakesThirtyFiveCharacters) {
    flag = 1;
    auto dlg = open(0, "b " + std::string(40, 'x'));
    dlg->finishInitialising();
    // The limit covers the whole row name: "b " and 33 of the 40 letters make 35.
    EXPECT_EQ(dlg->title(), "Edit timer b " + std::string(33, 'x'));
    dlg->commit();
    dlg->close();
    // A commit without edits must not clear a flag that was already set.
    EXPECT_EQ(flag, 1);
}

TEST_F(EditTimerModelTest, ValuesSplitAsTheyAreShown) {
    // Read as signed, this value would be -1; it is shown as the largest signed value instead,
    // which is 596523 hours.
    timer.fixed.setUnsigned(TimerRecord::resetValue, 0xFFFFFFFFu);
    auto dlg = open(0);
    const TimerEditing::Clock current = dlg->shownCurrent();
    EXPECT_EQ(current.hours, 1);
    EXPECT_EQ(current.minutes, 2);
    EXPECT_EQ(current.seconds, 5);
    // A reset value beyond a signed word shows at the most one can hold.
    EXPECT_EQ(dlg->shownReset().hours, INT32_MAX / 3600);
    dlg->close();
}

} // namespace
} // namespace tarn
