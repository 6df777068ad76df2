#include "ui/DatePicker.h"

#include <algorithm>

namespace tarn {

namespace {

// The letters that make a section of a date or time format; a run of one of them is one
// section.
bool isFieldLetter(QChar c) {
    return QStringView(u"dMyhHmszaAt").contains(c);
}

} // namespace

bool DatePicker::isDayOfWeekSection(const QString& format, int index) {
    int section = 0;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            // Quoted text; two quotes in a row stand for one.
            for (++i; i < format.size(); ++i) {
                if (format[i] == u'\'') {
                    if (i + 1 < format.size() && format[i + 1] == u'\'') {
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                }
            }
            continue;
        }
        if (!isFieldLetter(c)) {
            ++i;
            continue;
        }
        qsizetype run = 1;
        // "ap" and "AP" are one section.
        const bool amPm = c == u'a' || c == u'A';
        while (i + run < format.size() &&
               (format[i + run] == c ||
                (amPm && run == 1 && (format[i + run] == u'p' || format[i + run] == u'P')))) {
            ++run;
        }
        if (section == index) {
            return c == u'd' && run >= 3;
        }
        ++section;
        i += run;
    }
    return false;
}

bool DatePicker::inDayOfWeek() const {
    return currentSection() == DaySection &&
           isDayOfWeekSection(displayFormat(), currentSectionIndex());
}

void DatePicker::stepBy(int steps) {
    if (!inDayOfWeek()) {
        QDateEdit::stepBy(steps);
        return;
    }
    const int section = currentSectionIndex();
    setDate(std::clamp(date().addDays(steps), minimumDate(), maximumDate()));
    // The section stays selected, as after any other step, where it is the first of the day
    // sections (as in every long date); otherwise it keeps the cursor.
    setSelectedSection(DaySection);
    if (currentSectionIndex() != section) {
        setCurrentSectionIndex(section);
    }
}

QAbstractSpinBox::StepEnabled DatePicker::stepEnabled() const {
    if (!inDayOfWeek()) {
        return QDateEdit::stepEnabled();
    }
    StepEnabled enabled = StepNone;
    if (date() > minimumDate()) {
        enabled |= StepDownEnabled;
    }
    if (date() < maximumDate()) {
        enabled |= StepUpEnabled;
    }
    return enabled;
}

} // namespace tarn
