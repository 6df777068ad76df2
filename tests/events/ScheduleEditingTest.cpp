/*
 * Checks how scheduled commands are shown, ordered and edited. The first group of tests calls the
 * stateless functions of ScheduleEditing, which turn a record into list texts, typed text into an
 * interval word, and list rows into record positions. The second group drives the dialog's model:
 * open() builds it from a record, the test feeds it what a user would enter, and store() writes
 * the result to the model's own copy or reports a message through ui. The special years 2098 and
 * 2099 and the interval layout run through both groups, so a change to either shows up in several
 * tests.
 */
#include <gtest/gtest.h>

#include "commands/CommandAreaFixture.h"
#include "events/EditScheduledCommandForm.h"
#include "events/ScheduleEditing.h"
#include "platform/FakePlatform.h"

namespace tarn {
namespace {

using Kind = ScheduleEditing::Kind;

// Builds a record with just the parts these tests read. The result of toFileTime is dereferenced
// unchecked, so the time passed in must be one that converts. Tests that open the dialog count on
// the default command, "notepad.exe", showing up in the command field.
ScheduleRecord entryAt(const CalendarTime& time, std::uint32_t flags = 0,
                       const char* command = "notepad.exe") {
    ScheduleRecord record;
    record.setNextTime(*calendar::toFileTime(time));
    record.fixed.setUnsigned(ScheduleRecord::flags, flags);
    record.command.commandText = command;
    return record;
}

// Stands in for the system's short date and is passed to nextText as a callback. It pads nothing,
// so 29 February 2024 becomes "29.2.2024", which cannot be mistaken for the two-digit parts of the
// built-in formats.
std::string shortDate(int year, int month, int day) {
    return std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year);
}

// The two records differ in every part, and no month equals its day, so a swapped day and month
// cannot pass unnoticed. Format 4 takes its whole text from the callback and shows no time of day.
TEST(ScheduleEditingTest, NextColumnInEachDateFormat) {
    const ScheduleRecord late = entryAt({1999, 12, 31, 23, 5, 0, 0});
    const ScheduleRecord early = entryAt({2000, 1, 2, 7, 0, 0, 0});
    struct Case {
        // A reference, so the records above must outlive the table.
        const ScheduleRecord& record;
        int format;
        const char* text;
    };
    const Case cases[] = {
        {late, 0, "99/12/31 23:05"},
        {late, 1, "99/31/12 23:05"},
        {late, 2, "31/12/99 23:05"},
        {late, 3, "12/31/99 23:05"},
        {late, 4, "31.12.1999"},
        {early, 0, "00/01/02 07:00"},
        {early, 1, "00/02/01 07:00"},
        {early, 2, "02/01/00 07:00"},
        {early, 3, "01/02/00 07:00"},
        // Formats the list does not know show as the first.
        {early, 5, "00/01/02 07:00"},
        {early, -1, "00/01/02 07:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScheduleEditing::nextText(c.record, c.format, shortDate), c.text) << c.format;
    }
    // The century is taken off once: 2099 shows 99, a year beyond 2099 three digits.
    EXPECT_EQ(ScheduleEditing::nextText(entryAt({2097, 6, 1, 0, 0, 0, 0}), 0, shortDate),
              "97/06/01 00:00");
    // 2097 is the last ordinary year before the two special ones, and 2150 lies beyond them.
    // Taking 2000 off 2150 leaves 150, where a remainder by 100 would show 50.
    EXPECT_EQ(ScheduleEditing::nextText(entryAt({2150, 6, 1, 0, 0, 0, 0}), 0, shortDate),
              "150/06/01 00:00");
}

// The year alone makes an entry special: 2099 means start-up, 2098 idle. For idle entries the hour
// and minute are shown after the word, while start-up shows no time at all. The disabled flag puts
// "X-" in front of whatever text results.
TEST(ScheduleEditingTest, SpecialDatesAndDisabledEntries) {
    const ScheduleRecord startup = entryAt({2099, 2, 1, 0, 0, 0, 0});
    const ScheduleRecord idle = entryAt({2098, 2, 1, 1, 30, 0, 0});
    const ScheduleRecord disabledIdle = entryAt({2098, 2, 1, 0, 15, 0, 0}, 1);
    const ScheduleRecord disabledDate = entryAt({2024, 2, 29, 8, 0, 0, 0}, 1);
    // The date format must not matter for special entries, so one built-in order from each end and
    // the callback's format all have to give the same text.
    for (int format : {0, 2, 4}) {
        EXPECT_EQ(ScheduleEditing::nextText(startup, format, shortDate), "Startup");
        EXPECT_EQ(ScheduleEditing::nextText(idle, format, shortDate), "Idle 01:30");
        EXPECT_EQ(ScheduleEditing::nextText(disabledIdle, format, shortDate), "X-Idle 00:15");
    }
    EXPECT_EQ(ScheduleEditing::nextText(disabledDate, 3, shortDate), "X-02/29/24 08:00");
    // The prefix is added to the callback's text as well, not just to the built-in formats.
    EXPECT_EQ(ScheduleEditing::nextText(disabledDate, 4, shortDate), "X-29.2.2024");
    // Any day of the special years counts; the utility writes February 1.
    EXPECT_EQ(ScheduleEditing::kindOf(entryAt({2099, 1, 1, 8, 0, 0, 0})), Kind::Startup);
    EXPECT_EQ(ScheduleEditing::kindOf(idle), Kind::Idle);
    EXPECT_EQ(ScheduleEditing::kindOf(disabledDate), Kind::Dated);
}

// For a message command the column shows the text kept in workFolder in place of the parameter, so
// the "10" does not appear.
TEST(ScheduleEditingTest, CommandColumnShowsTheMessageOfAMessageCommand) {
    ScheduleRecord record = entryAt({2024, 1, 1, 0, 0, 0, 0}, 0, "*Message 10");
    record.command.workFolder = "Time for a break";
    EXPECT_EQ(ScheduleEditing::commandText(record), "*Message Time for a break");
    // The byte 0xFE separates the program from its parameters in a stored command and is shown as
    // a blank. The hex escape ends at the "-", which is no hex digit.
    record = entryAt({2024, 1, 1, 0, 0, 0, 0}, 0, "C:\\Editor\\edit.exe\xFE-n notes.txt");
    EXPECT_EQ(ScheduleEditing::commandText(record), "C:\\Editor\\edit.exe -n notes.txt");
}

// A typed interval is the mark kTypedInterval plus months from bit 24 up and, in the low 24 bits,
// days, hours and minutes summed as minutes. Numbers are assigned from the right, so "1:30" is one
// hour and 30 minutes, stored as 90. Reading back gives all four parts in normal form: "90"
// returns as "0:0:1:30".
TEST(ScheduleEditingTest, TypedIntervalsEncodeAndReadBack) {
    constexpr std::uint32_t typed = ScheduleRecord::kTypedInterval;
    struct Case {
        const char* text;
        std::uint32_t stored;
        const char* shown;
    };
    // The top of the range is 63 months and 11650 * 1440 + 20 * 60 + 15 = 16777215 minutes, which
    // fills the low 24 bits exactly. The same total typed as plain minutes is split into days,
    // hours and minutes when shown.
    const Case cases[] = {
        {"1:30", typed + 90, "0:0:1:30"},
        {"2:0:0:0", typed + (2u << 24), "2:0:0:0"},
        {"0", typed + 1, "0:0:0:1"}, // at least one minute
        {"45", typed + 45, "0:0:0:45"},
        {"90", typed + 90, "0:0:1:30"},
        {"1:2:3:4", typed + (1u << 24) + 2 * 1440 + 3 * 60 + 4, "1:2:3:4"},
        // Blanks around a ":" belong to the separator; a blank alone separates too.
        {" 3 : 1", typed + 181, "0:0:3:1"},
        {" 1 : 2 ", typed + 62, "0:0:1:2"},
        {"1 :2: 3", typed + 1440 + 2 * 60 + 3, "0:1:2:3"},
        {"5:", typed + 5, "0:0:0:5"},
        {"1 30", typed + 90, "0:0:1:30"},
        // A fifth number is not read.
        {"1:2:3:4:5", typed + (1u << 24) + 2 * 1440 + 3 * 60 + 4, "1:2:3:4"},
        {"   ", typed + 1, "0:0:0:1"},
        // The most each part holds.
        {"63:11650:20:15", typed | 0x3FFFFFFF, "63:11650:20:15"},
        {"0:0:0:16777215", typed | 0xFFFFFF, "0:11650:20:15"},
    };
    for (const Case& c : cases) {
        const ScheduleEditing::IntervalResult result = ScheduleEditing::parseInterval(c.text);
        // The value is dereferenced below, so a refusal has to end the test here.
        ASSERT_TRUE(result.interval.has_value()) << c.text;
        EXPECT_EQ(*result.interval, c.stored) << c.text;
        EXPECT_TRUE(result.message.empty()) << c.text;
        EXPECT_EQ(ScheduleEditing::typedText(*result.interval), c.shown) << c.text;
        // -1 says that the interval is typed and no list entry should be selected; it differs from
        // 0, which an unknown code gives.
        EXPECT_EQ(ScheduleEditing::namedIndexOf(*result.interval), -1) << c.text;
    }
}

// Refusal means an empty interval together with a message that names the reason.
TEST(ScheduleEditingTest, IntervalsTooLargeForTheirBitsOrMissingAPartAreRefused) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The minutes limit applies to the sum of the parts. 0:11650:20:16 makes 16777216, one more
    // than 24 bits hold, and 279621 hours make 16777260. The rows of twenty nines exceed even 64
    // bits, so overflow must be caught while the digits are read, before any limit is compared.
    const Case cases[] = {
        {"64:0:0:0", ScheduleEditing::kTooManyMonths},
        {"99999999999999999999:0:0:0", ScheduleEditing::kTooManyMonths},
        {"0:11650:20:16", ScheduleEditing::kTooManyMinutes},
        {"16777216", ScheduleEditing::kTooManyMinutes},
        {"0:11651:0:0", ScheduleEditing::kTooManyMinutes},
        {"4294967296", ScheduleEditing::kTooManyMinutes}, // would wrap to 0 in 32 bits
        {"0:0:279621:0", ScheduleEditing::kTooManyMinutes},
        {"1:99999999999999999999", ScheduleEditing::kTooManyMinutes},
        // A ":" where a number belongs: a part is missing, and nothing is guessed.
        {":5", ScheduleEditing::kBadInterval},
        {"1::2", ScheduleEditing::kBadInterval},
        {"1 : : 2", ScheduleEditing::kBadInterval},
        {" : ", ScheduleEditing::kBadInterval},
    };
    for (const Case& c : cases) {
        const ScheduleEditing::IntervalResult result = ScheduleEditing::parseInterval(c.text);
        EXPECT_FALSE(result.interval.has_value()) << c.text;
        EXPECT_EQ(result.message, c.message) << c.text;
    }
}

TEST(ScheduleEditingTest, NamedIntervalsByTextAndCode) {
    struct Case {
        const char* text;
        std::uint32_t code;
    };
    // Names match in any case. "45 minutes" begins like a number but is a list entry with code 12,
    // not a typed 45. Text that fits neither form quietly becomes code 0, unlike the refused
    // patterns of the test above.
    const Case cases[] = {
        {"once only/erase", 0},
        {"45 minutes", 12},
        {"NEXT WEEK DAY", 10},
        {"end next month", 8},
        {"Save for re-use", 11},
        {"6 Months", 16},
        // Neither a number pattern nor an entry: once only.
        {"every day", 0},
        {"1:30 h", 0},
        {"", 0},
        {"-5", 0},
    };
    for (const Case& c : cases) {
        // An empty optional is unequal to any code, so a refused text fails here too, even where 0
        // is expected.
        EXPECT_EQ(ScheduleEditing::parseInterval(c.text).interval, c.code) << c.text;
    }
    // Each code finds its own entry in the list; an unknown code shows the first.
    for (std::size_t i = 0; i < ScheduleEditing::kNamedIntervals.size(); ++i) {
        // Codes are not list positions: code 15, "3 months", is entry 12. Each code must also
        // occur once in the list, or an earlier entry would be found instead.
        EXPECT_EQ(ScheduleEditing::namedIndexOf(ScheduleEditing::kNamedIntervals[i].code),
                  static_cast<int>(i));
    }
    EXPECT_EQ(ScheduleEditing::namedIndexOf(17), 0);
    // All thirty value bits are set but the typed mark is not, so this counts as an unknown code
    // and gives 0 rather than -1.
    EXPECT_EQ(ScheduleEditing::namedIndexOf(0x3FFFFFFF), 0);
}

// The vector runs from latest to earliest and the list shows it in reverse, so the next entry due
// stands at the top. Start-up and idle entries sort by their stored dates of 2099 and 2098, which
// puts them at the bottom of the list.
TEST(ScheduleEditingTest, RecordsStayLatestFirstAndEqualTimesGoBelow) {
    std::vector<ScheduleRecord> records;
    // Returns the position in the vector at which the record was inserted.
    auto add = [&](const CalendarTime& time, const char* command) {
        return ScheduleEditing::insertOrdered(records, entryAt(time, 0, command));
    };
    EXPECT_EQ(add({2024, 5, 1, 8, 0, 0, 0}, "may"), 0);
    EXPECT_EQ(add({2099, 2, 1, 0, 0, 0, 0}, "startup"), 0);
    EXPECT_EQ(add({2098, 2, 1, 0, 10, 0, 0}, "idle"), 1);
    EXPECT_EQ(add({2024, 1, 1, 8, 0, 0, 0}, "january"), 3);
    // The vector holds startup, idle, may, january at this point. The new record goes in front of
    // its equal, at 2, which in the reversed list places it below "may".
    EXPECT_EQ(add({2024, 5, 1, 8, 0, 0, 0}, "may again"), 2);
    std::vector<std::string> shown; // in the list's order: the last record first
    // With five records, row 0 is record 4 and row 4 is record 0. The two mappings must undo each
    // other, since a selection is translated both ways.
    for (int row = 0; row < static_cast<int>(records.size()); ++row) {
        const int index = ScheduleEditing::recordOfRow(records.size(), row);
        shown.push_back(records[static_cast<std::size_t>(index)].command.commandText.str());
        EXPECT_EQ(ScheduleEditing::rowOfRecord(records.size(), index), row);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"january", "may", "may again", "idle", "startup"}));
    // Row -1, no selection, must stay -1 and not be reversed into a position past the end.
    EXPECT_EQ(ScheduleEditing::recordOfRow(records.size(), -1), -1);
}

// The first argument is the number of rows left after the delete, the second the row that was
// deleted. With 3 left, rows 0 to 2 exist, so deleting row 3 selects 2. With none left the answer
// is -1.
TEST(ScheduleEditingTest, TheRowSelectedAfterADelete) {
    EXPECT_EQ(ScheduleEditing::rowAfterDelete(3, 1), 1); // the next row moved up
    EXPECT_EQ(ScheduleEditing::rowAfterDelete(3, 3), 2); // the last was deleted
    EXPECT_EQ(ScheduleEditing::rowAfterDelete(0, 0), -1);
}

// The dialog's model on a live configuration, the local clock at 2024-03-15 09:41:27.
class EditScheduleModelTest : public test::CommandAreaTest {
protected:
    // Hands back a model that is already open; the test that asked for it calls close() when done.
    std::unique_ptr<EditScheduledCommandForm>
    open(const ScheduleRecord& record, EditScheduledCommandForm::Settings settings = {}) {
        auto model =
            std::make_unique<EditScheduledCommandForm>(record, settings, services(), platform);
        model->open();
        return model;
    }
    // Fills in a dated entry but leaves pm and disabled at their defaults, which the tests change
    // where they matter.
    static EditScheduledCommandForm::Entered dated(int year, int month, int day, int hour,
                                                   int minute,
                                                   const char* interval = "once only/erase") {
        EditScheduledCommandForm::Entered e;
        e.kind = Kind::Dated;
        e.year = year;
        e.month = month;
        e.day = day;
        e.hour = hour;
        e.minute = minute;
        e.interval = interval;
        return e;
    }

    FakePlatform platform;
};

// A typed interval is shown as text with no list selection, a named one as text plus its position.
// The field order must follow the date format, and format 4 uses the order of format 0.
TEST_F(EditScheduleModelTest, OpeningShowsTheRecordAndTheFieldsInTheDateFormatsOrder) {
    ScheduleRecord record = entryAt({2024, 2, 29, 18, 45, 0, 0}, ScheduleRecord::kDisabled);
    record.fixed.setUnsigned(ScheduleRecord::interval, ScheduleRecord::kTypedInterval + 90);
    auto model = open(record);
    EXPECT_EQ(model->shownKind(), Kind::Dated);
    EXPECT_EQ(model->shownTime(), (CalendarTime{2024, 2, 29, 18, 45, 0, 0}));
    EXPECT_TRUE(model->shownDisabled());
    EXPECT_EQ(model->shownIntervalText(), "0:0:1:30");
    EXPECT_EQ(model->shownIntervalIndex(), -1);
    EXPECT_EQ(model->area()[ControlId::CommandField].text, "notepad.exe");

    using P = EditScheduledCommandForm::DatePart;
    struct Case {
        int format;
        std::array<P, 3> order;
    };
    for (const Case& c :
         {Case{0, {P::Year, P::Month, P::Day}}, Case{1, {P::Year, P::Day, P::Month}},
          Case{2, {P::Day, P::Month, P::Year}}, Case{3, {P::Month, P::Day, P::Year}},
          Case{4, {P::Year, P::Month, P::Day}}}) {
        auto m = open(record, {.dateFormat = c.format});
        EXPECT_EQ(m->fieldOrder(), c.order) << c.format;
        m->close();
    }
    EXPECT_STREQ(EditScheduledCommandForm::labelOf(P::Day), "&dd");
    model->close();

    // Same record with a named code this time: 15 is shown as "3 months" at position 12.
    record.fixed.setUnsigned(ScheduleRecord::interval, 15);
    auto named = open(record);
    EXPECT_EQ(named->shownIntervalText(), "3 months");
    EXPECT_EQ(named->shownIntervalIndex(), 12);
    named->close();
}

// OK depends on the date only while the kind is Dated and the plain fields are in use. Each call
// to checkDate replaces the previous verdict, so a valid date brings OK back after an invalid one.
TEST_F(EditScheduleModelTest, TheDateFieldsDecideWhetherOkCanBePressed) {
    auto model = open(entryAt({2024, 2, 29, 18, 45, 0, 0}), {.datePicker = 0});
    EXPECT_FALSE(model->usesPicker());
    model->checkDate(2024, 2, 29);
    model->finishInitialising(Kind::Dated);
    EXPECT_TRUE(model->enabling().ok);
    EXPECT_TRUE(model->enabling().dateControls);
    struct Case {
        // An empty value stands for a field that holds no number.
        std::optional<int> year, month, day;
        bool valid;
    };
    // 2100 is no leap year although divisible by 4, while 2000 is one because 400 divides it. Both
    // are needed to check the full rule.
    for (const Case& c :
         {Case{2023, 2, 29, false}, Case{2024, 2, std::nullopt, false}, Case{2024, 2, 28, true},
          Case{2024, 2, 30, false}, Case{2024, 13, 1, false}, Case{2100, 2, 29, false},
          Case{2000, 2, 29, true}}) {
        model->checkDate(c.year, c.month, c.day);
        EXPECT_EQ(model->dateValid(), c.valid) << c.year.value_or(0) << '-' << c.month.value_or(0);
        EXPECT_EQ(model->enabling().ok, c.valid);
    }
    // Another kind counts the date as valid and takes the date controls away.
    EXPECT_FALSE(model->kindChosen(Kind::Idle));
    EXPECT_EQ(model->enabling().ok, true);
    EXPECT_EQ(model->enabling().dateControls, false);
    // Back to a date: today is set and checked.
    EXPECT_TRUE(model->kindChosen(Kind::Dated));
    model->close();

    // A start-up entry opens with OK usable, though its date is no day the fields allow.
    auto startup = open(entryAt({2099, 2, 1, 0, 0, 0, 0}), {.datePicker = 0});
    startup->finishInitialising(Kind::Startup);
    EXPECT_TRUE(startup->enabling().ok);
    startup->close();

    // With the picker the date is always one.
    auto picker = open(entryAt({2024, 2, 29, 18, 45, 0, 0}), {.datePicker = 2});
    EXPECT_TRUE(picker->usesPicker());
    EXPECT_TRUE(picker->pickerInLongDate());
    picker->finishInitialising(Kind::Dated);
    EXPECT_TRUE(picker->enabling().ok);
    picker->close();
    auto unavailable =
        open(entryAt({2024, 2, 29, 18, 45, 0, 0}), {.datePicker = 1, .pickerAvailable = false});
    // The settings ask for the picker, but it is not available, so the plain fields are used.
    EXPECT_FALSE(unavailable->usesPicker());
    unavailable->close();
    EXPECT_EQ(picker->now(), platform.localNow);
}

TEST_F(EditScheduleModelTest, OkStoresEachKindsTimeAndInterval) {
    // The record starts disabled, so the flags of 0 expected below show that storing clears the
    // mark when the entry is not disabled.
    const ScheduleRecord record = entryAt({2024, 2, 29, 18, 45, 0, 0}, ScheduleRecord::kDisabled);
    struct Case {
        const char* what;
        EditScheduledCommandForm::Entered entered;
        int datePicker;
        CalendarTime when;
        std::uint32_t interval;
    };
    EditScheduledCommandForm::Entered idleZero;
    idleZero.kind = Kind::Idle;
    idleZero.interval = "1 day"; // start-up and idle entries are kept for re-use
    EditScheduledCommandForm::Entered idle = idleZero;
    idle.hour = 1;
    idle.minute = 30;
    EditScheduledCommandForm::Entered startup = idle;
    startup.kind = Kind::Startup;
    EditScheduledCommandForm::Entered pmLate = dated(2024, 3, 1, 15, 0, "1 week");
    pmLate.pm = true;
    EditScheduledCommandForm::Entered pmEarly = dated(2024, 3, 1, 3, 0);
    pmEarly.pm = true;
    // Idle and start-up entries get the date from their kind, and interval 11, "Save for re-use",
    // whatever interval text was entered. An idle time of 0:00 is raised to one minute. With the
    // picker, PM adds 12 to hour 3 but leaves 15 alone.
    const Case cases[] = {
        {"date",
         dated(2024, 12, 31, 23, 59, "1:30"),
         0,
         {2024, 12, 31, 23, 59, 0, 0},
         ScheduleRecord::kTypedInterval + 90},
        {"idle 0:00", idleZero, 0, {2098, 2, 1, 0, 1, 0, 0}, 11},
        {"idle", idle, 1, {2098, 2, 1, 1, 30, 0, 0}, 11},
        {"startup", startup, 0, {2099, 2, 1, 1, 30, 0, 0}, 11},
        {"pm after noon", pmLate, 1, {2024, 3, 1, 15, 0, 0, 0}, 6},
        {"pm before noon", pmEarly, 1, {2024, 3, 1, 15, 0, 0, 0}, 0},
        // The fields take no PM.
        {"pm without picker", pmEarly, 0, {2024, 3, 1, 3, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        // A fresh model per case, because store() changes the model's copy.
        auto model = open(record, {.datePicker = c.datePicker});
        model->controller().commandTextEdited("calc.exe");
        EXPECT_TRUE(model->store(c.entered, ui)) << c.what;
        EXPECT_EQ(ScheduleEditing::timeOf(model->copy()), c.when) << c.what;
        EXPECT_EQ(model->copy().fixed.getUnsigned(ScheduleRecord::interval), c.interval) << c.what;
        EXPECT_EQ(model->copy().fixed.getUnsigned(ScheduleRecord::flags), 0u) << c.what;
        EXPECT_EQ(model->copy().command.commandText, "calc.exe") << c.what;
        model->close();
    }
    EXPECT_TRUE(ui.messages.empty());

    // The opposite direction: an enabled record receives the flag.
    auto disabling = open(entryAt({2024, 2, 29, 18, 45, 0, 0}));
    EditScheduledCommandForm::Entered e = dated(2024, 2, 29, 18, 45);
    e.disabled = true;
    EXPECT_TRUE(disabling->store(e, ui));
    EXPECT_EQ(disabling->copy().fixed.getUnsigned(ScheduleRecord::flags),
              ScheduleRecord::kDisabled);
    disabling->close();
}

// The interval is checked before anything is written, so a refusal leaves the copy untouched.
TEST_F(EditScheduleModelTest, ARefusedIntervalIsExplainedAndNothingIsStored) {
    const ScheduleRecord record = entryAt({2024, 2, 29, 18, 45, 0, 0});
    auto model = open(record);
    model->controller().commandTextEdited("calc.exe");
    EXPECT_FALSE(model->store(dated(2024, 3, 1, 8, 0, "64:0:0:0"), ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, ScheduleEditing::kTooManyMonths);
    // The whole record is compared, so the edited command must not have reached the copy either.
    EXPECT_EQ(model->copy(), record);
    // An idle entry does not use the interval's text.
    EditScheduledCommandForm::Entered idle;
    idle.kind = Kind::Idle;
    idle.interval = "64:0:0:0";
    EXPECT_TRUE(model->store(idle, ui));
    // Still the one message from the refused attempt above.
    EXPECT_EQ(ui.messages.size(), 1u);
    model->close();
}

} // namespace
} // namespace tarn
