#include "events/EditScheduledCommandForm.h"

#include "platform/Platform.h"
#include "shared/UserInterface.h"

namespace tarn {

EditScheduledCommandForm::EditScheduledCommandForm(const ScheduleRecord& record, const Settings& settings,
                                   const CommandEntryServices& services, Platform& platform)
    : copy_(record), settings_(settings), platform_(platform), controller_(services) {}

void EditScheduledCommandForm::open() {
    controller_.area().fillCommandList();
    controller_.open(copy_.command);
}

void EditScheduledCommandForm::close() {
    controller_.close();
}

void EditScheduledCommandForm::help() {
    area().ui().showHelpTopic(kHelpTopic);
}

std::array<EditScheduledCommandForm::DatePart, 3> EditScheduledCommandForm::fieldOrder() const {
    using P = DatePart;
    switch (settings_.dateFormat) {
    case 1:
        return {P::Year, P::Day, P::Month};
    case 2:
        return {P::Day, P::Month, P::Year};
    case 3:
        return {P::Month, P::Day, P::Year};
    default:
        return {P::Year, P::Month, P::Day};
    }
}

const char* EditScheduledCommandForm::labelOf(DatePart part) {
    return part == DatePart::Year ? "&yy" : part == DatePart::Month ? "&mm" : "&dd";
}

int EditScheduledCommandForm::minimumOf(DatePart part) {
    return part == DatePart::Year ? kMinYear : 1;
}

int EditScheduledCommandForm::maximumOf(DatePart part) {
    return part == DatePart::Year ? kMaxYear : part == DatePart::Month ? 12 : 31;
}

bool EditScheduledCommandForm::shownDisabled() const {
    return (copy_.fixed.getUnsigned(ScheduleRecord::flags) & ScheduleRecord::kDisabled) != 0;
}

std::string EditScheduledCommandForm::shownIntervalText() const {
    const std::uint32_t interval = copy_.fixed.getUnsigned(ScheduleRecord::interval);
    if (ScheduleEditing::isTyped(interval)) {
        return ScheduleEditing::typedText(interval);
    }
    return ScheduleEditing::kNamedIntervals[static_cast<std::size_t>(shownIntervalIndex())].text;
}

int EditScheduledCommandForm::shownIntervalIndex() const {
    return ScheduleEditing::namedIndexOf(copy_.fixed.getUnsigned(ScheduleRecord::interval));
}

CalendarTime EditScheduledCommandForm::now() const {
    return platform_.localTime();
}

void EditScheduledCommandForm::finishInitialising(Kind kind) {
    kind_ = kind;
    if (kind != Kind::Dated || usesPicker()) {
        dateValid_ = true;
    }
    initialising_ = false;
}

bool EditScheduledCommandForm::kindChosen(Kind kind) {
    kind_ = kind;
    if (kind != Kind::Dated) {
        dateValid_ = true;
        return false;
    }
    return !initialising_;
}

void EditScheduledCommandForm::checkDate(std::optional<int> year, std::optional<int> month,
                                 std::optional<int> day) {
    dateValid_ = year && month && day && calendar::isValidDate(*year, *month, *day);
}

EditScheduledCommandForm::Enabling EditScheduledCommandForm::enabling() const {
    return {kind_ == Kind::Dated, usesPicker() || dateValid_};
}

bool EditScheduledCommandForm::store(const Entered& entered, UserInterface& ui) {
    std::uint32_t interval = ScheduleEditing::kSaveForReuse;
    CalendarTime time{.hour = entered.hour, .minute = entered.minute};
    switch (entered.kind) {
    case Kind::Idle:
        time.year = ScheduleEditing::kIdleYear;
        // An idle time of nothing would fire at once, over and over.
        if (time.hour == 0 && time.minute == 0) {
            time.minute = 1;
        }
        break;
    case Kind::Startup:
        time.year = ScheduleEditing::kStartupYear;
        break;
    case Kind::Dated: {
        // The picker reaches the years that mark the special entries.
        if (ScheduleEditing::kindOfYear(entered.year) != Kind::Dated) {
            ui.showMessage(kSpecialYear);
            return false;
        }
        const ScheduleEditing::IntervalResult parsed =
            ScheduleEditing::parseInterval(entered.interval);
        if (!parsed.interval) {
            ui.showMessage(parsed.message);
            return false;
        }
        interval = *parsed.interval;
        time.year = entered.year;
        if (usesPicker() && entered.pm && time.hour < 12) {
            time.hour += 12;
        }
        break;
    }
    }
    if (entered.kind == Kind::Dated) {
        time.month = entered.month;
        time.day = entered.day;
    } else {
        time.month = ScheduleEditing::kSpecialMonth;
        time.day = ScheduleEditing::kSpecialDay;
    }
    const std::optional<std::uint64_t> when = calendar::toFileTime(time);
    if (!when) {
        ui.showMessage(kInvalidDate);
        return false;
    }
    controller_.store(copy_.command);
    copy_.fixed.setUnsigned(ScheduleRecord::interval, interval);
    copy_.setNextTime(*when);
    copy_.fixed.setUnsigned(ScheduleRecord::flags, entered.disabled ? ScheduleRecord::kDisabled : 0);
    return true;
}

} // namespace tarn
