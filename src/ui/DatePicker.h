#pragma once

#include <QDateEdit>

namespace tarn {

// A date edit whose day-of-week section ("ddd", "dddd") steps the date by days, across the
// weeks: Qt keeps that section within Monday to Sunday and does not wrap it, so the arrow keys
// did nothing on a Sunday (up) or a Monday (down), and a long-date picker opens with the focus
// in that section.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    using QDateEdit::QDateEdit;

    // Whether section `index` of a display format is the day of the week. Literal text in
    // single quotes is skipped.
    static bool isDayOfWeekSection(const QString& format, int index);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    bool inDayOfWeek() const;
};

} // namespace tarn
