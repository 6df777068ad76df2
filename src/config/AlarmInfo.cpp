/*
 * Expands the field list of AlarmInfo into a table that can be walked at run time, and fills a
 * record with its default values.
 */
#include "config/AlarmInfo.h"

namespace tarn {

namespace {
const FieldInfo kFields[] = {TARN_ALARM_INFO_FIELDS(TARN_FIELD_INFO)};
}

std::span<const FieldInfo> AlarmInfo::fields() {
    return kFields;
}

void AlarmInfo::applyDefaults() {
    // Has to come first, as it wipes the whole record.
    bytes.fill(0);
    set(useDatePicker, 1);
    set(strokeMinLength, 35);
    set(strokeMaxDeviation, 20);
    set(strokeMaxTime, 300);
    set(holdMinTime, 750);
    set(keyListSortColumn, 1);
    set(charThenKeyChar, ';');
}

} // namespace tarn
