#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "commands/CommandEntryController.h"
#include "config/ScheduleRecord.h"
#include "events/ScheduleEditing.h"

namespace tarn {

class Platform;
class UserInterface;

// "Edit scheduled command": one schedule entry on a copy, its command in a command-entry area.
// The date is entered either in three number fields (year, month and day in the order of the
// list's date format, checked as they change) or in a date picker. The widget side keeps the
// controls and reports the user's changes here; the caller puts the copy in place on OK.
class EditScheduledCommandForm {
public:
    static constexpr const char* kTitle = "Edit scheduled command";
    static constexpr int kHelpTopic = 125;
    static constexpr int kMinYear = 1990;
    static constexpr int kMaxYear = 2030;
    static constexpr int kMaxHour = 23;
    static constexpr int kMaxMinute = 59;
    static constexpr std::size_t kMaxIntervalLength = 63;
    static constexpr const char* kInvalidDate = "Invalid date";
    static constexpr const char* kSpecialYear =
        "The years 2098 and 2099 mark the idle and start-up entries. Please choose another date.";
    // How the "Date" line and the picker show a date (the picker keeps the system's long date
    // format when the setting asks for it).
    static constexpr const char* kDateLineFormat = "ddd, MMM dd yyyy";
    static constexpr const char* kPickerFormat = "dddd MMMM dd yyyy";

    using Kind = ScheduleEditing::Kind;
    enum class DatePart { Year, Month, Day };

    struct Settings {
        int dateFormat = 0; // of the list: also orders the three date fields
        int datePicker = 1; // 0 the three fields, 1 the picker, 2 the picker in the long date
        bool pickerAvailable = true;
    };

    // The controls when OK is pressed. `year`, `month` and `day` are the picker's or the
    // fields', whichever is in use.
    struct Entered {
        Kind kind = Kind::Dated;
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        bool pm = false;
        std::string interval;
        bool disabled = false;
    };

    // What may be used while the dialog shows `kind`.
    struct Enabling {
        bool dateControls; // the picker, or the three fields with their arrows
        bool ok;
    };

    EditScheduledCommandForm(const ScheduleRecord& record, const Settings& settings,
                             const CommandEntryServices& services, Platform& platform);
    EditScheduledCommandForm(const EditScheduledCommandForm&) = delete;
    EditScheduledCommandForm& operator=(const EditScheduledCommandForm&) = delete;

    const ScheduleRecord& copy() const { return copy_; }
    CommandEntryController& controller() { return controller_; }
    const CommandEntryArea& area() const { return controller_.area(); }
    const Settings& settings() const { return settings_; }

    // Loads the command-entry area.
    void open();
    void close();
    void help();

    bool usesPicker() const { return settings_.pickerAvailable && settings_.datePicker != 0; }
    // The picker in the system's long date format rather than kPickerFormat.
    bool pickerInLongDate() const { return settings_.datePicker == 2; }
    // The three fields from left to right, and the labels above them.
    std::array<DatePart, 3> fieldOrder() const;
    static const char* labelOf(DatePart part);
    static int minimumOf(DatePart part);
    static int maximumOf(DatePart part);

    // As the dialog opens.
    Kind shownKind() const { return ScheduleEditing::kindOf(copy_); }
    CalendarTime shownTime() const { return ScheduleEditing::timeOf(copy_); }
    bool shownDisabled() const;
    // A typed interval's text, or the named entry to select (-1 with a text).
    std::string shownIntervalText() const;
    int shownIntervalIndex() const;

    // The local date and time now ("Today", "Now", and a click on "Time/date").
    CalendarTime now() const;

    // --- Changes the widget reports ------------------------------------------------------
    bool initialising() const { return initialising_; }
    // The controls are filled: the kind shown is `kind`; from now on changes count.
    void finishInitialising(Kind kind);
    Kind kind() const { return kind_; }
    // A kind was clicked. True when the date must be set to today (and then checked).
    bool kindChosen(Kind kind);
    // The three fields as they read now (nothing for a field that holds no number): whether
    // they make a date decides whether OK can be pressed.
    void checkDate(std::optional<int> year, std::optional<int> month, std::optional<int> day);
    bool dateValid() const { return dateValid_; }
    Enabling enabling() const;

    // OK: the interval checked (a refused one is explained and false returned, nothing
    // stored), then the command, time, interval and flags into the copy.
    bool store(const Entered& entered, UserInterface& ui);

private:
    ScheduleRecord copy_;
    Settings settings_;
    Platform& platform_;
    CommandEntryController controller_;
    Kind kind_ = Kind::Dated;
    bool initialising_ = true;
    bool dateValid_ = false;
};

} // namespace tarn
