/*
 * Checks the reader of configuration files against file images that buildFixture makes up by hand,
 * and checks the writer against the same images. Data goes from the fixture bytes through parseOk
 * into a Configuration, and in several tests on through serialize and back, so that a value has to
 * survive both directions. A FixtureShape changes the version or the declared record sizes, which
 * shows what the reader fills in when a file stores less. Because the fixture does not come from
 * the writer, an error that reader and writer share still shows up here.
 */
#include <gtest/gtest.h>

#include "config/ConfigFileFixture.h"
#include "config/ConfigReader.h"
#include "config/ConfigWriter.h"

namespace tarn {
namespace {

using test::buildFixture;
using test::FixtureShape;

// Reads data that is expected to be whole. A failed parse is recorded as a test failure together
// with its damage tag, and the caller then goes on with whatever the parser left in c, so further
// failures may follow from the first.
Configuration parseOk(const std::string& data) {
    Configuration c;
    ParseResult r = parseConfiguration(data, c);
    // EXPECT_TRUE, because ASSERT_TRUE ends a function with a bare return and so cannot stand in
    // one that returns a value.
    EXPECT_TRUE(r.ok) << "damage: " << r.damageTag;
    return c;
}

// The counterpart of parseOk: a refused write is recorded as a failure, and out is returned as it
// stands at that point.
std::string serialize(const Configuration& c) {
    std::string out;
    EXPECT_TRUE(serializeConfiguration(c, out));
    return out;
}

TEST(ConfigReader, HandBuiltFileLandsAtTheDocumentedOffsets) {
    const Configuration c = parseOk(buildFixture().data());

    EXPECT_EQ(c.header.version, 3u);
    // Each byte of the product stays below 256, so nothing carries over: 0x010203 * 15 is
    // 0x0F1E2D. Three different bytes also reveal a colour read in the wrong byte order.
    EXPECT_EQ(c.customColors.getUnsigned(CustomColors::colour(15)), 0x00010203u * 15);

    EXPECT_EQ(c.global.get(GlobalSettings::folderMenuMaxEntries), 42);
    EXPECT_EQ(c.global.get(GlobalSettings::wideConfigurationDialog), 1);
    EXPECT_EQ(c.global.get(GlobalSettings::commandSeparator), '|');
    EXPECT_EQ(c.global.get(GlobalSettings::clipboardChar), GlobalSettings::kNoCharacter);
    EXPECT_TRUE(c.global.getUnsigned(GlobalSettings::optionFlags) &
                GlobalSettings::kPressedVDeskButton);
    // Addressed by its bare offset. The value has its top bit set and get returns such a word as
    // signed, hence the cast of the expected number.
    EXPECT_EQ(c.global.get(WordField{400}), static_cast<std::int32_t>(0xABCDEF01));
    const LogFont font = c.global.get(GlobalSettings::toolTipFont);
    EXPECT_EQ(font.height, -13);
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.italic, 1);
    EXPECT_EQ(font.faceName(), "Tahoma");

    EXPECT_EQ(c.task.getUnsigned(TaskInfo::backgroundColour), 0x00FF00u);
    EXPECT_EQ(c.alarm.get(AlarmInfo::charThenKeyChar), ';');
    EXPECT_EQ(c.wallpaper.get(WallpaperInfo::wallpaperChangeMode), WallpaperInfo::kChangeAtRandom);
    EXPECT_EQ(c.sound.get(SoundInfo::changeWhen(5)), WallpaperInfo::kWhenSaverStarts);

    const TimerRecord& tea = c.timers[2];
    EXPECT_EQ(tea.fixed.get(TimerRecord::name), "tea");
    EXPECT_EQ(tea.fixed.getUnsigned(TimerRecord::flags),
              TimerRecord::kRunning | TimerRecord::kCountsDown);
    EXPECT_EQ(tea.fixed.get(TimerRecord::currentValue), 300);
    EXPECT_EQ(tea.fixed.get(TimerRecord::resetValue), 600);
    EXPECT_EQ(tea.commands[TimerRecord::Reset].commandText, "*Message Tea is ready");
    // A timer slot without a command must read as exactly empty(), not merely as a record with an
    // empty text.
    EXPECT_EQ(tea.commands[TimerRecord::Start], CommandRecord::empty());
    EXPECT_EQ(tea.commands[TimerRecord::Stop].workFolder, "C:\\Snd");
    EXPECT_EQ(tea.commands[TimerRecord::Stop].showState, 7u);

    // The sizes are asserted before the lists are indexed, since a wrong count would otherwise
    // lead to an access past the end.
    ASSERT_EQ(c.lists.size(), 2u);
    const CommandList& main = c.lists[0];
    EXPECT_EQ(main.listName(), "Main");
    EXPECT_TRUE(main.fixed.getUnsigned(CommandList::flagsA) & CommandList::kShowAsBar);
    EXPECT_FLOAT_EQ(main.fixed.get(CommandList::barLeft), 0.25f);
    EXPECT_FLOAT_EQ(main.fixed.get(CommandList::barWidth), 6.5f);
    EXPECT_FLOAT_EQ(main.fixed.get(CommandList::barTop), 0.5f);
    EXPECT_EQ(main.fixed.get(CommandList::offsetX), -7);
    EXPECT_EQ(main.fixed.get(CommandList::height), 24);
    EXPECT_EQ(main.backgroundBitmap, "C:\\Pics\\bar.bmp");
    ASSERT_EQ(main.items.size(), 2u);
    EXPECT_TRUE(c.lists[1].items.empty());
    EXPECT_EQ(c.lists[1].listName(), "Empty");

    const ListItem& editor = main.items[0];
    EXPECT_EQ(editor.fixed.getUnsigned(ListItem::flags),
              ListItem::kHidden | ListItem::kOwnBackground);
    EXPECT_EQ(editor.fixed.get(ListItem::width), -20);
    EXPECT_EQ(editor.fixed.getUnsigned(ListItem::backgroundColour), 0x0000FFu);
    EXPECT_EQ(editor.label, "Editor");
    EXPECT_EQ(editor.toolTip, "Edit a file");
    EXPECT_EQ(editor.iconSpec, "0,left");
    const CommandRecord& left = editor.commands[ListItem::Left];
    // The escape ends before the hyphen, which is no hex digit, so a single byte 0xFE stands
    // between the program and its parameters. It must come through unchanged.
    EXPECT_EQ(left.commandText, "C:\\Program Files\\Ed\\ed.exe\xFE-n file.txt");
    EXPECT_EQ(left.workFolder, "C:\\");
    EXPECT_EQ(left.showState, 5u);
    EXPECT_EQ(left.switchToIfActive, 3u);
    EXPECT_EQ(left.topMost, 1u);
    EXPECT_EQ(editor.commands[ListItem::Middle], CommandRecord::empty());
    EXPECT_EQ(editor.commands[ListItem::Right].showState, 2u);
    EXPECT_EQ(editor.commands[ListItem::Right].switchToIfActive, 1u);
    EXPECT_EQ(main.items[1].label, "Caf\xE9 \x80"); // bytes above 0x7F kept as they are

    ASSERT_EQ(c.hotKeys.size(), 1u);
    // Key code and modifiers share one word. Comparing the whole word also proves that no other
    // modifier bit is set.
    EXPECT_EQ(c.hotKeys[0].fixed.getUnsigned(HotKeyRecord::keyWord),
              0x41u | HotKeyRecord::kShift | HotKeyRecord::kCtrl);
    EXPECT_EQ(c.hotKeys[0].windowCaptions, "Notepad*");
    EXPECT_EQ(c.hotKeys[0].command.commandText, "notepad.exe");

    ASSERT_EQ(c.schedules.size(), 1u);
    EXPECT_EQ(c.schedules[0].fixed.get(ScheduleRecord::interval), 5);
    // The time is joined from two 32-bit halves, 0x01D00000 and 0x89ABCDEF. The low half has its
    // top bit set, so sign-extending it before the join would overwrite the high half with ones.
    EXPECT_EQ(c.schedules[0].nextTime(), 0x01D0000089ABCDEFull);
    EXPECT_EQ(c.schedules[0].command.workFolder, "D:\\");

    EXPECT_EQ(c.strings[ConfigStrings::allDesktopWindows], "Clock*,Tray*");
    EXPECT_EQ(c.strings[ConfigStrings::lastListName], "Main");
    EXPECT_EQ(c.strings[ConfigStrings::trayListName], "Tray");

    EXPECT_EQ(c.desktops[0].word, 100u);
    EXPECT_EQ(c.desktops[8].name, "Desk 9");
    EXPECT_EQ(c.desktops[1].initialList, "Main");
    EXPECT_EQ(c.desktops[2].wallpaper, "C:\\Walls\\sea.bmp");
}

// Stricter than comparing records: words that have no named field must also be kept by the reader
// and written back at their place, or the bytes differ.
TEST(ConfigReader, WriterReproducesTheHandBuiltFileByteForByte) {
    const std::string file = buildFixture().data();
    EXPECT_EQ(serialize(parseOk(file)), file);
}

TEST(ConfigReader, DefaultConfigurationRoundTripsToIdenticalRecords) {
    const Configuration defaults = Configuration::defaults();
    const Configuration back = parseOk(serialize(defaults));
    EXPECT_EQ(back, defaults);
    EXPECT_TRUE(back.lists.empty());
    EXPECT_TRUE(back.hotKeys.empty());
    EXPECT_TRUE(back.schedules.empty());
}

// Older and other files: the version decides where the desktops stand, smaller declared
// sizes leave the rest of each record at its default, and saving brings the current format.
TEST(ConfigReader, VersionTwoDesktopsStandAfterGlobalSettingsAndMoveToTheEndOnSave) {
    FixtureShape v2;
    v2.version = 2;
    // In this version the desktops stand ahead of the lists, so the list count checked below also
    // shows that reading went on at the right place after them.
    const Configuration c = parseOk(buildFixture(v2).data());
    EXPECT_EQ(c.header.version, 2u);
    EXPECT_EQ(c.desktops[8].name, "Desk 9");
    EXPECT_EQ(c.lists.size(), 2u);
    // The writer does not follow the version kept in c.header, which is still 2 here: the saved
    // bytes equal the fixture of version 3.
    EXPECT_EQ(serialize(c), buildFixture().data());
}

TEST(ConfigReader, VersionOneHasNoDesktops) {
    FixtureShape v1;
    v1.version = 1;
    const Configuration c = parseOk(buildFixture(v1).data());
    // With nothing stored for them, the desktops must stay as a default-constructed
    // VirtualDesktop.
    for (const VirtualDesktop& d : c.desktops) {
        EXPECT_EQ(d, VirtualDesktop{});
    }
    // Saved as version 3, the desktops follow the strings.
    const Configuration again = parseOk(serialize(c));
    EXPECT_EQ(again.header.version, 3u);
    EXPECT_EQ(again.desktops, c.desktops);
}

TEST(ConfigReader, VersionAboveThreeReadsTheDesktopsAtTheEnd) {
    FixtureShape v7;
    v7.version = 7;
    EXPECT_EQ(parseOk(buildFixture(v7).data()).desktops[0].name, "Desk 1");
}

TEST(ConfigReader, ShortGlobalSettingsBlockKeepsTheDefaultsOfItsTail) {
    FixtureShape shape;
    // Only the first 400 bytes of the block are stored. folderMenuMaxEntries lies before the cut
    // and keeps the file's 42; the other fields checked below lie behind it and must show their
    // defaults, not zeros throughout.
    shape.globalSettingsLength = 400;
    const Configuration c = parseOk(buildFixture(shape).data());
    EXPECT_EQ(c.global.get(GlobalSettings::folderMenuMaxEntries), 42);
    EXPECT_EQ(c.global.get(GlobalSettings::specialKeyStart), '{');
    EXPECT_EQ(c.global.get(GlobalSettings::specialKeyEnd), '}');
    EXPECT_EQ(c.global.get(GlobalSettings::commandSeparator), '<'); // the file's "|" was cut off
    EXPECT_EQ(c.global.get(GlobalSettings::parameterPrompt), '?');
    EXPECT_EQ(c.global.get(GlobalSettings::toolTipLineSplit), '/');
    EXPECT_EQ(c.global.get(GlobalSettings::clipboardChar), '\x01');
    EXPECT_EQ(c.global.get(GlobalSettings::scriptVariableChar), '\x01');
    EXPECT_EQ(c.global.get(GlobalSettings::alwaysOnTop), 0);
    EXPECT_EQ(c.global.get(GlobalSettings::toolTipFont), LogFont{});
}

TEST(ConfigReader, SmallerDeclaredSizesAreReadAndSavedAtTheStandardSizes) {
    FixtureShape shape;
    shape.listSize = 124; // name ends at 152; height at 156 not stored
    shape.itemSize = 8;   // no colours
    shape.scheduleSize = 12;
    shape.timerSize = 24; // name cut to its first four bytes
    const Configuration c = parseOk(buildFixture(shape).data());
    EXPECT_EQ(c.header.listSize, 124u);
    EXPECT_EQ(c.lists[0].listName(), "Main");
    EXPECT_EQ(c.lists[0].fixed.get(CommandList::height), 0);
    EXPECT_EQ(c.lists[0].items[0].fixed.get(ListItem::width), -20);
    EXPECT_EQ(c.lists[0].items[0].fixed.get(ListItem::backgroundColour), 0);
    EXPECT_EQ(c.lists[0].items[0].label, "Editor");
    EXPECT_EQ(c.schedules[0].fixed.get(ScheduleRecord::nextTimeHigh), 0);
    // The three letters and a closing zero fit into the four bytes that were stored, so this name
    // survives the cut unharmed.
    EXPECT_EQ(c.timers[2].fixed.get(TimerRecord::name), "tea");

    const std::string saved = serialize(c);
    const Configuration back = parseOk(saved);
    // c.header still holds the small sizes declared by the file, while the saved file declares the
    // standard ones. The records compare equal all the same, because the missing fields were given
    // their defaults when first read.
    EXPECT_EQ(back.header, FormatHeader{});
    EXPECT_EQ(back.lists, c.lists);
    EXPECT_EQ(back.schedules, c.schedules);
    EXPECT_EQ(back.timers, c.timers);
}

// Sizes below the standard are accepted and filled up, but a hot key record declared larger is
// damage. The parser is called directly, since parseOk would count the expected refusal as a
// failure.
TEST(ConfigReader, LargerHotKeySizeIsRefused) {
    FixtureShape shape;
    shape.hotKeySize = 12;
    Configuration c;
    EXPECT_EQ(parseConfiguration(buildFixture(shape).data(), c).damageTag, "cookie 0");
}

} // namespace
} // namespace tarn
