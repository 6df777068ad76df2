/*
 * Writes a whole configuration to a DumpSink as one tree of keyed objects and arrays.
 * dumpConfiguration() fixes the order of the sections and hands most of them to a helper of their
 * own; the blocks described by a field table go through namedFields(). Fixed-size records appear
 * twice, as named values and as raw bytes, so that bytes without a name still show. Blocks whose
 * counts are filled in on saving are taken in their stored form. Each begin call needs its
 * matching end call, and array elements and the root get an empty key.
 */
#include "ConfigDump.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "DumpSink.h"

namespace tarn::tcftool {

namespace {

// Names of the 21 strings, in stored order (ConfigStrings::Entry).
constexpr const char* kStringNames[ConfigStrings::kCount] = {
    "allDesktopWindows",
    "autoHideWindows",
    "hiddenWindowsShown",
    "omitStrings",
    "noScrollWindows",
    "defaultButtonWindows",
    "cursorToButtonExceptions",
    "autoTrayMinWindows",
    "unused9",
    "unused10",
    "clipFilter",
    "lastListName",
    "unused13",
    "iconsListName",
    "trayListName",
    "openListName",
    "unused17",
    "unused18",
    "unused19",
    "activeListName",
    "unused21",
};
// Pins a few positions of the enum, the last one included, so that a shifted entry stops the
// build. The enum counts from 0 while the unused names count from 1: unused9 stands at index 8 and
// clipFilter, the eleventh name, at 10. The texts themselves are not compared, so a change to the
// array needs the same care as one to the enum.
static_assert(ConfigStrings::clipFilter == 10 && ConfigStrings::lastListName == 11 &&
                  ConfigStrings::iconsListName == 13 && ConfigStrings::activeListName == 19 &&
                  ConfigStrings::unused21 == ConfigStrings::kCount - 1,
              "kStringNames follows ConfigStrings::Entry");

// The words of the fields() tables that hold colours, shown in hex.
constexpr std::uint16_t kGlobalColours[] = {GlobalSettings::toolTipBackground.offset,
                                            GlobalSettings::toolTipTextColour.offset};
constexpr std::uint16_t kTaskColours[] = {TaskInfo::textColour.offset,
                                          TaskInfo::backgroundColour.offset};

// Eight hex digits show all 32 bits of a word, leading zeros included.
constexpr int kWordDigits = 8;

// Shared by the font fields of the field tables; the key is the field's name, so several fonts in
// one block stay apart.
void font(DumpSink& s, std::string_view key, const LogFont& f) {
    s.beginObject(key);
    s.integer("height", f.height);
    s.integer("width", f.width);
    s.integer("escapement", f.escapement);
    s.integer("orientation", f.orientation);
    s.integer("weight", f.weight);
    s.integer("italic", f.italic);
    s.integer("underline", f.underline);
    s.integer("strikeOut", f.strikeOut);
    s.integer("charSet", f.charSet);
    s.integer("outPrecision", f.outPrecision);
    s.integer("clipPrecision", f.clipPrecision);
    s.integer("quality", f.quality);
    s.integer("pitchAndFamily", f.pitchAndFamily);
    s.text("faceName", f.faceName());
    s.endObject();
}

// N comes from the record's type, so the dump covers the full fixed size and follows it when that
// changes.
template <std::size_t N> void raw(DumpSink& s, const RecordBytes<N>& record) {
    s.bytes("raw", record.bytes.data(), N);
}

// The table drives the output: for each entry the kind selects a typed accessor built from the
// offset, and only a name also needs its size. A new entry in a table is dumped without a change
// here, but a new kind needs its own case, since the switch has no default and would write nothing
// for it.
template <std::size_t N>
void namedFields(DumpSink& s, const RecordBytes<N>& r, std::span<const FieldInfo> fields,
                 std::span<const std::uint16_t> colourOffsets = {}) {
    for (const FieldInfo& f : fields) {
        switch (f.kind) {
        case FieldKind::Word:
            // Colours are ordinary words in the table, so they are recognised by offset. The
            // default empty span makes every word a signed integer.
            if (std::find(colourOffsets.begin(), colourOffsets.end(), f.offset) !=
                colourOffsets.end()) {
                s.bits(f.name, r.getUnsigned(WordField{f.offset}), kWordDigits);
            } else {
                s.integer(f.name, r.get(WordField{f.offset}));
            }
            break;
        case FieldKind::Half:
            s.integer(f.name, r.get(HalfField{f.offset}));
            break;
        case FieldKind::Float:
            s.real(f.name, r.get(FloatField{f.offset}));
            break;
        case FieldKind::Char: {
            // A NUL stands for no character and becomes an empty text, not a text of one NUL byte.
            const char c = r.get(CharField{f.offset});
            s.text(f.name, c == '\0' ? std::string() : std::string(1, c));
            break;
        }
        case FieldKind::Font:
            font(s, f.name, r.get(FontField{f.offset}));
            break;
        case FieldKind::Name:
            s.text(f.name, r.get(NameField{f.offset, f.size}));
            break;
        }
    }
}

// The fields are written even when "none" is true, so leftovers in an unused command remain
// visible.
void command(DumpSink& s, std::string_view key, const CommandRecord& c) {
    s.beginObject(key);
    s.boolean("none", c.isNoCommand());
    s.integer("showState", c.showState);
    s.text("commandText", c.commandText);
    s.text("workFolder", c.workFolder);
    s.integer("topMost", c.topMost);
    s.integer("switchToIfActive", c.switchToIfActive);
    s.endObject();
}

// A FILETIME (100 ns ticks since 1601-01-01) as "YYYY-MM-DD hh:mm:ss", without a time zone:
// the file keeps local time.
std::string fileTimeText(std::uint64_t ticks) {
    // Whole seconds are enough for the text; the fraction is cut off, not rounded.
    constexpr std::uint64_t kTicksPerSecond = 10000000;
    const std::uint64_t seconds = ticks / kTicksPerSecond;
    const auto daysSince1601 = static_cast<std::int64_t>(seconds / 86400);
    const auto secondOfDay = static_cast<int>(seconds % 86400);
    // Days from 1970-01-01, then the civil date (H. Hinnant's days_to_civil).
    const std::int64_t z = daysSince1601 - 134774 + 719468;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out the leap days, so that dividing by 365 gives the year within the
    // era, 0 to 399. For tick 0, z is 584694, era 4, doe 306 and yoe 0.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, which puts the leap day at the end of the year: 0 is March, 10
    // January and 11 February. For tick 0, doy is 306, so mp is 1532 / 153 = 10 and day is 306 -
    // 306 + 1 = 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the year that began the March before, so they need one more.
    // Tick 0 gives 0 + 1600 + 1 = 1601, and with it 1601-01-01.
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char buffer[64];
    // A second of the day of 3661 prints as 01:01:01. Even the largest tick count gives a year of
    // five digits, which the buffer holds easily.
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld %02d:%02d:%02d",
                  static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(day), secondOfDay / 3600, secondOfDay / 60 % 60,
                  secondOfDay % 60);
    return buffer;
}

// The sizes are shown as the configuration holds them; they are not worked out again from the
// records.
void header(DumpSink& s, const FormatHeader& h) {
    s.beginObject("header");
    s.integer("version", h.version);
    s.integer("flag", h.flag);
    s.integer("listSize", h.listSize);
    s.integer("itemSize", h.itemSize);
    s.integer("hotKeySize", h.hotKeySize);
    s.integer("scheduleSize", h.scheduleSize);
    s.integer("timerSize", h.timerSize);
    s.endObject();
}

void customColours(DumpSink& s, const CustomColors& colours) {
    s.beginObject("customColours");
    s.beginArray("colours");
    for (int i = 0; i < CustomColors::kCount; ++i) {
        // An array element has no name, hence the empty key.
        s.bits({}, colours.getUnsigned(CustomColors::colour(i)), kWordDigits);
    }
    s.endArray();
    raw(s, colours);
    s.endObject();
}

void sound(DumpSink& s, const SoundInfo& info) {
    s.beginObject("sound");
    s.beginArray("rows");
    // Both ends are included. The row's number is written out because the rows start at kFirstRow,
    // so the position in the array need not equal it.
    for (int row = SoundInfo::kFirstRow; row <= SoundInfo::kLastRow; ++row) {
        s.beginObject({});
        s.integer("row", row);
        s.integer("changeMode", info.get(SoundInfo::changeMode(row)));
        s.integer("changeWhen", info.get(SoundInfo::changeWhen(row)));
        s.endObject();
    }
    s.endArray();
    raw(s, info);
    s.endObject();
}

void timers(DumpSink& s, const Configuration& c) {
    s.beginArray("timers");
    for (std::size_t i = 0; i < c.timers.size(); ++i) {
        const TimerRecord& t = c.timers[i];
        s.beginObject({});
        // The letter follows from the position alone: index 0 is a, index 2 is c.
        s.text("letter", std::string(1, static_cast<char>('a' + i)));
        s.text("name", t.fixed.get(TimerRecord::name));
        s.bits("flags", t.fixed.getUnsigned(TimerRecord::flags), kWordDigits);
        s.integer("currentValue", t.fixed.get(TimerRecord::currentValue));
        s.integer("resetValue", t.fixed.get(TimerRecord::resetValue));
        raw(s, t.fixed);
        s.beginObject("commands");
        command(s, "reset", t.commands[TimerRecord::Reset]);
        command(s, "start", t.commands[TimerRecord::Start]);
        command(s, "stop", t.commands[TimerRecord::Stop]);
        s.endObject();
        s.endObject();
    }
    s.endArray();
}

// The raw bytes cover only the fixed part; the label, tool tip, icon and the three commands are
// kept outside it and follow by name.
void item(DumpSink& s, const ListItem& it) {
    s.beginObject({});
    s.bits("flags", it.fixed.getUnsigned(ListItem::flags), kWordDigits);
    s.integer("width", it.fixed.get(ListItem::width));
    s.bits("backgroundColour", it.fixed.getUnsigned(ListItem::backgroundColour), kWordDigits);
    s.bits("textColour", it.fixed.getUnsigned(ListItem::textColour), kWordDigits);
    raw(s, it.fixed);
    s.text("label", it.label);
    s.text("toolTip", it.toolTip);
    s.text("icon", it.iconSpec);
    s.beginObject("commands");
    command(s, "left", it.commands[ListItem::Left]);
    command(s, "middle", it.commands[ListItem::Middle]);
    command(s, "right", it.commands[ListItem::Right]);
    s.endObject();
    s.endObject();
}

void lists(DumpSink& s, const Configuration& c) {
    s.beginArray("lists");
    for (const CommandList& list : c.lists) {
        // As the writer stores it: the item count filled in, the text's slot 0.
        const RecordBytes<CommandList::kFixedSize> fixed = list.storedFixed();

        s.beginObject({});
        // The name comes from the list itself, while the numeric fields below are read from the
        // stored copy, so that they agree with the raw bytes further down.
        s.text("name", list.listName());
        s.bits("flagsA", fixed.getUnsigned(CommandList::flagsA), kWordDigits);
        s.bits("flagsB", fixed.getUnsigned(CommandList::flagsB), kWordDigits);
        s.real("barLeft", fixed.get(CommandList::barLeft));
        s.real("barWidth", fixed.get(CommandList::barWidth));
        s.real("barTop", fixed.get(CommandList::barTop));
        s.real("barHeight", fixed.get(CommandList::barHeight));
        s.integer("offsetX", fixed.get(CommandList::offsetX));
        s.integer("offsetY", fixed.get(CommandList::offsetY));
        s.integer("positionIndex", fixed.get(CommandList::positionIndex));
        s.integer("activeButtons", fixed.get(CommandList::activeButtons));
        s.integer("hideDelay", fixed.get(CommandList::hideDelay));
        s.integer("showIfBump", fixed.get(CommandList::showIfBump));
        s.integer("maxLabelLength", fixed.get(CommandList::maxLabelLength));
        // Taken from the items that are about to be written, so it matches the length of the array
        // below.
        s.integer("itemCount", static_cast<std::int64_t>(list.items.size()));
        s.integer("height", fixed.get(CommandList::height));
        s.text("backgroundBitmap", list.backgroundBitmap);
        raw(s, fixed);
        s.beginArray("items");
        for (const ListItem& it : list.items) {
            item(s, it);
        }
        s.endArray();
        s.endObject();
    }
    s.endArray();
}

void hotKeys(DumpSink& s, const Configuration& c) {
    s.beginArray("hotKeys");
    for (const HotKeyRecord& key : c.hotKeys) {
        // The stored form is used for both the key word and the raw bytes, so the two cannot
        // disagree.
        const RecordBytes<HotKeyRecord::kFixedSize> fixed = key.storedFixed();
        s.beginObject({});
        s.bits("keyWord", fixed.getUnsigned(HotKeyRecord::keyWord), kWordDigits);
        raw(s, fixed);
        s.text("windowCaptions", key.windowCaptions);
        command(s, "command", key.command);
        s.endObject();
    }
    s.endArray();
}

void schedules(DumpSink& s, const Configuration& c) {
    s.beginArray("schedules");
    for (const ScheduleRecord& entry : c.schedules) {
        s.beginObject({});
        s.bits("interval", entry.fixed.getUnsigned(ScheduleRecord::interval), kWordDigits);
        s.bits("flags", entry.fixed.getUnsigned(ScheduleRecord::flags), kWordDigits);
        // The time has 64 bits and so needs 16 digits. It is exact to the tick, while the text
        // after it stops at the second.
        s.bits("nextTime", entry.nextTime(), 16);
        s.text("nextTimeText", fileTimeText(entry.nextTime()));
        raw(s, entry.fixed);
        command(s, "command", entry.command);
        s.endObject();
    }
    s.endArray();
}

void strings(DumpSink& s, const ConfigStrings& strings) {
    s.beginObject("strings");
    for (int i = 0; i < ConfigStrings::kCount; ++i) {
        // One index serves both arrays, so a name out of step with the enum would label the wrong
        // string.
        s.text(kStringNames[i], strings[i]);
    }
    s.endObject();
}

void desktops(DumpSink& s, const Configuration& c) {
    s.beginArray("desktops");
    for (const VirtualDesktop& d : c.desktops) {
        s.beginObject({});
        // The cast shows the word as a signed number: 0xFFFFFFFF appears as -1.
        s.integer("word", static_cast<std::int32_t>(d.word));
        s.text("name", d.name);
        s.text("initialList", d.initialList);
        s.text("wallpaper", d.wallpaper);
        s.endObject();
    }
    s.endArray();
}

} // namespace

// The order of the calls is the order of the output. The configuration is only read: where counts
// have to be filled in, that happens in copies.
void dumpConfiguration(const Configuration& c, DumpSink& s) {
    s.beginObject({});
    header(s, c.header);
    customColours(s, c.customColors);

    s.beginObject("globalSettings");
    namedFields(s, c.global, GlobalSettings::fields(), kGlobalColours);
    raw(s, c.global);
    s.endObject();

    // The counts stand in the blocks as the writer stores them.
    const TaskInfo task = c.storedTaskInfo();
    s.beginObject("taskInfo");
    // Taken from the list array and written ahead of the table's fields.
    s.integer("listCount", static_cast<std::int64_t>(c.lists.size()));
    namedFields(s, task, TaskInfo::fields(), kTaskColours);
    raw(s, task);
    s.endObject();

    const AlarmInfo alarm = c.storedAlarmInfo();
    s.beginObject("alarmInfo");
    s.integer("hotKeyCount", static_cast<std::int64_t>(c.hotKeys.size()));
    s.integer("scheduleCount", static_cast<std::int64_t>(c.schedules.size()));
    // No colour offsets are passed for this block or the wallpaper's, so their words appear as
    // integers.
    namedFields(s, alarm, AlarmInfo::fields());
    raw(s, alarm);
    s.endObject();

    s.beginObject("wallpaperInfo");
    namedFields(s, c.wallpaper, WallpaperInfo::fields());
    raw(s, c.wallpaper);
    s.endObject();

    sound(s, c.sound);
    timers(s, c);
    lists(s, c);
    hotKeys(s, c);
    schedules(s, c);
    strings(s, c.strings);
    desktops(s, c);
    s.endObject();
}

} // namespace tarn::tcftool
