/*
 * Gives the settings record its starting values and publishes the table of its named fields,
 * generated from the same row list that declares them in the class.
 */
#include "config/GlobalSettings.h"

namespace tarn {

namespace {
const FieldInfo kFields[] = {TARN_GLOBAL_SETTINGS_FIELDS(TARN_FIELD_INFO)};
}

std::span<const FieldInfo> GlobalSettings::fields() {
    return kFields;
}

void GlobalSettings::applyDefaults(bool ntFamily) {
    // The table below lists only nonzero words, so whatever it and the later calls omit relies on
    // this fill, which must come first.
    bytes.fill(0);
    struct Default {
        std::uint16_t offset;
        std::int32_t value;
    };
    // Words the utility relies on even where the editor does not show them.
    static constexpr Default kWords[] = {
        {4, 16},     {8, 1000}, {12, 8},     {16, 1},         {24, 750},  {36, 1},
        {56, 900},   {80, 75},  {100, 1500}, {104, 1000},     {108, 100}, {112, 100},
        {116, 1},    {156, 1},  {164, 1},    {168, 1},        {172, -1},  {176, 0x31},
        {192, 20},   {204, 20}, {208, 20},   {224, 0xFFFFFF}, {228, -1},  {244, -10000},
        {260, 0x11}, {268, 20}, {276, 3000}, {296, 1},        {316, 1},   {356, 1},
        {368, 750},
    };
    // The pair {8, 1000} puts 1000 into the word at byte 8, configHoldTime.
    for (const Default& d : kWords) {
        set(WordField{d.offset}, d.value);
    }
    set(WordField{32}, ntFamily ? 1 : 0);
    set(WordField{136}, ntFamily ? 1 : 0);
    set(specialKeyStart, '{');
    set(specialKeyEnd, '}');
    set(commandSeparator, '<');
    set(parameterPrompt, '?');
    set(toolTipLineSplit, '/');
    set(clipboardChar, kNoCharacter);
    set(scriptVariableChar, kNoCharacter);
}

} // namespace tarn
