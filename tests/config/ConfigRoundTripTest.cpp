/*
 * Writes a Configuration to its file image, reads it back and compares the two, so the writer and
 * the reader are checked against each other. Where the format holds less than the record does, the
 * tests spell out the narrowed value instead of expecting equality. The larger tests also compare
 * two other routes with the plain one: reading on several threads, and handing the image over in
 * pieces, with or without a thread that works ahead. Before whole configurations are compared, the
 * source's header is copied over the one read back, so those comparisons say nothing about the
 * header.
 */
#include <gtest/gtest.h>

#include "config/ConfigReader.h"
#include "config/ConfigWriter.h"
#include "shared/ContentHash.h"

namespace tarn {
namespace {

// Uses EXPECT rather than ASSERT because it returns a value, so after a failure the caller still
// gets whatever was parsed and goes on with its own checks. The damage tag is printed to tell
// where the reader gave up.
Configuration roundTrip(const Configuration& c) {
    std::string image;
    EXPECT_TRUE(serializeConfiguration(c, image));
    Configuration back;
    const ParseResult r = parseConfiguration(image, back);
    EXPECT_TRUE(r.ok) << r.damageTag;
    return back;
}

CommandRecord command(std::uint32_t show, std::string text, std::string folder, std::uint32_t top,
                      std::uint32_t sw) {
    CommandRecord c;
    c.showState = show;
    c.commandText = std::move(text);
    c.workFolder = std::move(folder);
    c.topMost = top;
    c.switchToIfActive = sw;
    return c;
}

// One record as put in and as it must come out; the two differ where the file cannot hold what was
// stored.
struct CommandCase {
    const char* name;
    CommandRecord stored;
    CommandRecord expected;
};

TEST(ConfigRoundTrip, CommandsComeBackAsTheFileCanHoldThem) {
    // The flags come back with seven bits: 200 is 0xC8 and leaves 0x48, which is 72, and 129 is
    // 0x81 and leaves 1. The show state keeps its low 16 bits, so 0x12345 becomes 0x2345. For the
    // texts that mean no command, the show state, folder and flags are dropped as well, and the
    // result is the empty record.
    const CommandCase cases[] = {
        {"plain", command(3, "calc.exe", "C:\\", 1, 2), command(3, "calc.exe", "C:\\", 1, 2)},
        {"semicolon is no command", command(3, ";", "C:\\x", 1, 1), CommandRecord::empty()},
        {"(none) is no command", command(7, "(none)", "w", 0, 1), CommandRecord::empty()},
        {"empty is no command", command(1, "", "w", 0, 0), CommandRecord::empty()},
        {"flags lose their top bit", command(5, "a", "", 200, 129), command(5, "a", "", 72, 1)},
        {"show state keeps 16 bits", command(0x12345, "a", "", 0, 0),
         command(0x2345, "a", "", 0, 0)},
        // Packed naively this would be the no-command word and wreck the rest of the file.
        {"all bits set", command(0xFFFF, "a", "b", 0xFF, 0xFF),
         command(0xFFFF, "a", "b", 0x7F, 0x7F)},
        {"empty work folder", command(5, "*Keys {enter}", "", 0, 0),
         command(5, "*Keys {enter}", "", 0, 0)},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Configuration config = Configuration::defaults();
        HotKeyRecord key;
        key.command = c.stored;
        config.hotKeys.push_back(key);
        config.hotKeys.push_back(HotKeyRecord{}); // follows it: a misread would show here
        config.hotKeys[1].windowCaptions = "after";
        const Configuration back = roundTrip(config);
        // Must be an ASSERT, since the next lines index both keys.
        ASSERT_EQ(back.hotKeys.size(), 2u);
        EXPECT_EQ(back.hotKeys[0].command, c.expected);
        EXPECT_EQ(back.hotKeys[1].windowCaptions, "after");
    }
}

TEST(ConfigRoundTrip, FullConfigurationComesBackIdentical) {
    Configuration c = Configuration::defaults();
    c.customColors.setUnsigned(CustomColors::colour(3), 0x00123456);
    c.global.set(GlobalSettings::commandSeparator, '\xFE');
    c.global.set(WordField{572}, 77); // a word nothing names
    c.task.set(TaskInfo::cacheMenuIcons, 2);
    c.alarm.set(AlarmInfo::chimeInterval, 15);
    c.wallpaper.set(WallpaperInfo::saverChangeWhen, 120);
    c.sound.set(SoundInfo::changeMode(23), 2);
    c.timers[25].fixed.set(TimerRecord::name, "zulu");
    c.timers[25].commands[TimerRecord::Stop] = command(5, "*Timer Reset z", "", 0, 0);
    // The lists get 0, 2 and 4 items, so an empty list stands before filled ones, and only the
    // middle list has a bitmap.
    for (int l = 0; l < 3; ++l) {
        CommandList list;
        list.applySlotDefaults();
        list.fixed.set(CommandList::name, "List" + std::to_string(l));
        list.fixed.set(CommandList::barHeight, 1.5f * l);
        list.backgroundBitmap = l == 1 ? "bg.bmp" : "";
        for (int i = 0; i < l * 2; ++i) {
            ListItem item;
            item.label = "Item " + std::to_string(i);
            // A negative width, so a sign lost on the way would show.
            item.fixed.set(ListItem::width, -500 + i);
            item.commands[ListItem::Middle] =
                command(2, "prog" + std::to_string(i) + ".exe", "", 0, 0);
            list.items.push_back(item);
        }
        c.lists.push_back(list);
    }
    ScheduleRecord entry;
    // The interval shares its word with a type in the upper bits: 2 shifted by 24 together with 90
    // gives 0x0200005A, to which the typed flag is added. The cast is there because the field
    // takes a signed word.
    entry.fixed.set(ScheduleRecord::interval,
                    static_cast<std::int32_t>(ScheduleRecord::kTypedInterval | (2u << 24) | 90));
    // All eight bytes differ, so swapped halves or a wrong byte order could not go unnoticed.
    entry.setNextTime(0x0123456789ABCDEFull);
    entry.command = command(5, "*Message Lunch", "", 1, 0);
    c.schedules.push_back(entry);
    // Each string is different, so one that lands in another's place is caught.
    for (int i = 0; i < ConfigStrings::kCount; ++i) {
        c.strings[i] = "s" + std::to_string(i);
    }
    c.desktops[4].name = "Work";
    c.desktops[4].word = 0xFFFFFFFF;

    Configuration back = roundTrip(c);
    back.header = c.header;
    EXPECT_EQ(back, c);

    // The items read on several threads (one list each, or more lists than threads) come out
    // the same, each list with its own items, for every count of threads up to the most used.
    std::string image;
    ASSERT_TRUE(serializeConfiguration(c, image));
    // With three lists, 2 threads are fewer than the lists, 3 match them, and 4 to 8 leave some
    // threads without a list.
    for (std::size_t threads = 2; threads <= 8; ++threads) {
        SharedBytes bytes = SharedBytes::copyOf(image);
        Configuration onThreads;
        ASSERT_TRUE(parseConfiguration(bytes, onThreads, true, threads));
        onThreads.header = c.header;
        EXPECT_EQ(onThreads, c) << threads << " threads";
    }
}

TEST(ConfigRoundTrip, AllOneHundredFiftySlotsCanBeStoredButNotMore) {
    Configuration c = Configuration::defaults();
    c.hotKeys.resize(Configuration::kSlots);
    c.hotKeys.back().windowCaptions = "last";
    EXPECT_EQ(roundTrip(c).hotKeys.back().windowCaptions, "last");

    // One key past the limit makes the writer return false; it does not drop the extra key and
    // carry on.
    c.hotKeys.resize(Configuration::kSlots + 1);
    std::string image;
    EXPECT_FALSE(serializeConfiguration(c, image));
}

// The writer hands its image over in pieces of a buffer; texts and records that fall across the
// end of one piece must come back whole, and a sink that refuses a piece ends the writing.
TEST(ConfigRoundTrip, ALargeConfigurationComesBackWholeAcrossTheWritersPieces) {
    Configuration c = Configuration::defaults();
    for (int l = 0; l < 3; ++l) {
        CommandList list;
        list.applySlotDefaults();
        for (int i = 0; i < 999; ++i) {
            ListItem item;
            // Lengths that do not divide the buffer, up to the longest the file holds.
            item.label = std::string(static_cast<std::size_t>(1 + (i * 37) % 263), 'a' + l);
            item.toolTip = "tip " + std::to_string(i);
            // Command lengths run from 7 to 206 and repeat every 200 items, while label lengths
            // repeat every 263, so the records meet the ends of the pieces at shifting places.
            item.commands[ListItem::Left].commandText = std::string(7 + i % 200, 'c');
            list.items.push_back(std::move(item));
        }
        c.lists.push_back(std::move(list));
    }
    std::vector<std::size_t> pieces;
    std::string image;
    ASSERT_TRUE(streamConfiguration(c, [&](std::string_view piece) {
        pieces.push_back(piece.size());
        image.append(piece);
        return true;
    }));
    // At least three pieces are needed, so that refusing the second one below really stops the
    // writing midway.
    EXPECT_GT(pieces.size(), 2u);
    Configuration back;
    ASSERT_TRUE(parseConfiguration(image, back));
    back.header = c.header;
    EXPECT_EQ(back, c);

    int asked = 0;
    // The first call gives 1 < 2 and accepts, the second gives 2 < 2 and refuses.
    EXPECT_FALSE(streamConfiguration(c, [&](std::string_view) { return ++asked < 2; }));
    EXPECT_EQ(asked, 2); // nothing more after the refused piece

    // Made on a thread of its own: the same pieces in the same order, the fingerprint of the
    // whole image, and a refusal ends it the same way, however far the making thread was ahead.
    std::vector<std::size_t> aheadPieces;
    std::string aheadImage;
    ContentHash hash;
    ASSERT_TRUE(streamConfigurationAhead(
        c,
        [&](std::string_view piece) {
            aheadPieces.push_back(piece.size());
            aheadImage.append(piece);
            return true;
        },
        &hash));
    EXPECT_EQ(aheadPieces, pieces);
    EXPECT_EQ(aheadImage, image);
    EXPECT_EQ(hash.value(), ContentHash::of(image));
    // Refuses the first, the second and the very last piece. In the last case the whole image has
    // already been offered, and the result must still be false.
    for (const int refused : {1, 2, static_cast<int>(pieces.size())}) {
        int taken = 0;
        EXPECT_FALSE(streamConfigurationAhead(
            c, [&](std::string_view) { return ++taken < refused; }, nullptr));
        EXPECT_EQ(taken, refused);
    }
    // This sink accepts whatever it is offered, so the false result can only come from the key
    // count. No call at all means that the count is rejected before the first piece is handed
    // over.
    Configuration tooMany = c;
    tooMany.hotKeys.resize(Configuration::kSlots + 1);
    int called = 0;
    EXPECT_FALSE(streamConfigurationAhead(
        tooMany, [&](std::string_view) { return ++called > 0; }, nullptr));
    EXPECT_EQ(called, 0);
}

TEST(ConfigRoundTrip, OverlongTextsAreCutToWhatTheFileAccepts) {
    Configuration c = Configuration::defaults();
    c.strings[ConfigStrings::lastListName] = std::string(40, 'n');
    c.strings[ConfigStrings::clipFilter] = std::string(300, 'f');
    // The explicit length 5 keeps the embedded NUL and what follows it in the string; the text
    // read back ends before the NUL.
    c.desktops[0].name = std::string("ab\0cd", 5);
    // Cutting a text is not an error: roundTrip still expects both the writing and the reading to
    // succeed, unlike with too many hot keys.
    const Configuration back = roundTrip(c);
    EXPECT_EQ(back.strings[ConfigStrings::lastListName], std::string(31, 'n'));
    EXPECT_EQ(back.strings[ConfigStrings::clipFilter], std::string(263, 'f'));
    EXPECT_EQ(back.desktops[0].name, "ab");
}

TEST(ConfigRoundTrip, CopiesOfRecordsAreIndependent) {
    Configuration c = Configuration::defaults();
    CommandList list;
    list.applySlotDefaults();
    list.items.emplace_back();
    list.items[0].label = "original";
    c.lists.push_back(list);

    // If the copy shared its lists or items with the source, the two changes below would show up
    // in c.
    Configuration copy = c;
    copy.lists[0].items[0].label = "changed";
    copy.lists[0].items[0].commands[0].commandText = "x.exe";
    EXPECT_EQ(c.lists[0].items[0].label, "original");
    EXPECT_EQ(c.lists[0].items[0].commands[0], CommandRecord::empty());
}

TEST(ConfigRoundTrip, DefaultsMatchTheDocumentedValues) {
    const Configuration c = Configuration::defaults();
    CommandList slot;
    slot.applySlotDefaults();
    EXPECT_EQ(slot.fixed.getUnsigned(CommandList::flagsA), 0x10008u);
    EXPECT_EQ(slot.fixed.get(CommandList::maxLabelLength), 63);
    // Goes through the fixed part in steps of one 4-byte word and expects zero except at offsets 0
    // and 44. The offset is printed on failure, as these words are addressed by number.
    for (std::size_t o = 0; o < CommandList::kFixedSize; o += 4) {
        if (o != 0 && o != 44) {
            EXPECT_EQ(slot.fixed.get(WordField{static_cast<std::uint16_t>(o)}), 0) << o;
        }
    }
    EXPECT_EQ(c.global.get(GlobalSettings::configHoldTime), 1000);
    EXPECT_EQ(c.global.get(WordField{172}), -1);
    EXPECT_EQ(c.global.get(WordField{244}), -10000);
    EXPECT_EQ(c.global.get(WordField{32}), 1);
    EXPECT_EQ(Configuration::defaults(false).global.get(WordField{136}), 0);
    EXPECT_EQ(c.task.getUnsigned(TaskInfo::textColour), 0x7F000000u);
    EXPECT_EQ(c.task.get(TaskInfo::iconsOnCommandList), 2);
    EXPECT_EQ(c.alarm.get(AlarmInfo::strokeMaxTime), 300);
    EXPECT_EQ(c.alarm.get(AlarmInfo::charThenKeyChar), ';');
    // The full round trip leaves most timers at these defaults, so they also have to be values
    // that the file gives back unchanged.
    for (const TimerRecord& t : c.timers) {
        for (const CommandRecord& cmd : t.commands) {
            EXPECT_EQ(cmd.commandText, "(none)");
            EXPECT_EQ(cmd.showState, 5u);
        }
    }
}

} // namespace
} // namespace tarn
