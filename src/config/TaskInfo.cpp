/*
 * Holds the field table behind fields() and the default values of the record.
 */
#include "config/TaskInfo.h"

#include "config/Colour.h"

namespace tarn {

namespace {
const FieldInfo kFields[] = {TARN_TASK_INFO_FIELDS(TARN_FIELD_INFO)};
}

std::span<const FieldInfo> TaskInfo::fields() {
    return kFields;
}

void TaskInfo::applyDefaults() {
    // Must come first, or it would wipe the values set below.
    bytes.fill(0);
    set(iconsOnCommandList, 2);
    set(iconsOnWindowMenus, 1);
    set(WordField{80}, 1);
    setUnsigned(textColour, kNoColour);
    setUnsigned(backgroundColour, kNoColour);
}

} // namespace tarn
