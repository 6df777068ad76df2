#include <gtest/gtest.h>

#include <functional>

#include "config/ConfigFileFixture.h"
#include "config/ConfigReader.h"
#include "config/ConfigWriter.h"
#include "shared/Text.h"

namespace tarn {
namespace {

using test::buildFixture;
using test::FileImageBuilder;

// Overwrites four bytes with v, lowest byte first, whatever the byte order of the machine: 577
// (0x241) becomes 41 02 00 00. The string must already reach at least to at + 3, as nothing is
// appended.
void putWord(std::string& data, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        data[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

struct DamageCase {
    const char* name;
    std::function<std::string(const FileImageBuilder&)> damage;
    const char* tag;
};

std::string cutAt(const FileImageBuilder& f, const std::string& mark, std::ptrdiff_t delta = 0) {
    return f.data().substr(
        0, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(f.at(mark)) + delta));
}

std::string setWordAt(const FileImageBuilder& f, const std::string& mark, std::ptrdiff_t delta,
                      std::uint32_t v) {
    std::string d = f.data();
    putWord(d, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(f.at(mark)) + delta), v);
    return d;
}

// Every tag, met in file order: cut files, broken cookies, lengths out of range.
const DamageCase kCases[] = {
    {"empty", [](const FileImageBuilder&) { return std::string(); }, "cookie 0"},
    {"first cookie wrong",
     [](const FileImageBuilder& f) { return setWordAt(f, "header-end", -112, 1); }, "cookie 0"},
    {"cut in header", [](const FileImageBuilder& f) { return f.data().substr(0, 50); }, "cookie 0"},
    {"cut in custom colours", [](const FileImageBuilder& f) { return cutAt(f, "header-end", -1); },
     "cookie 0"},
    {"list size above record",
     [](const FileImageBuilder& f) { return setWordAt(f, "header-end", -100, 161); }, "cookie 0"},
    {"timer size above record",
     [](const FileImageBuilder& f) { return setWordAt(f, "header-end", -84, 53); }, "cookie 0"},
    {"header cookie missing", [](const FileImageBuilder& f) { return cutAt(f, "header-end"); },
     "cookie 1"},
    {"header cookie wrong",
     [](const FileImageBuilder& f) { return setWordAt(f, "header-end", 0, 0); }, "cookie 1"},
    {"settings block too long",
     [](const FileImageBuilder& f) { return setWordAt(f, "gs", 0, 577); }, "Vantrel"},
    {"cut in settings", [](const FileImageBuilder& f) { return cutAt(f, "gs", 300); }, "Vantrel"},
    {"cut before settings", [](const FileImageBuilder& f) { return cutAt(f, "gs", 2); }, "Vantrel"},
    {"after settings", [](const FileImageBuilder& f) { return setWordAt(f, "gs-cookie", 0, 7); },
     "cookie 1c"},
    {"task block too long", [](const FileImageBuilder& f) { return setWordAt(f, "task", 0, 265); },
     "TaskInfo"},
    {"cut in task", [](const FileImageBuilder& f) { return cutAt(f, "task", 10); }, "TaskInfo"},
    {"151 lists", [](const FileImageBuilder& f) { return setWordAt(f, "task", 4, 151); },
     "TaskInfo"},
    {"negative list count",
     [](const FileImageBuilder& f) { return setWordAt(f, "task", 4, 0xFFFFFFFF); }, "TaskInfo"},
    {"after task", [](const FileImageBuilder& f) { return setWordAt(f, "task-cookie", 0, 7); },
     "cookie 1d"},
    {"alarm block too long",
     [](const FileImageBuilder& f) { return setWordAt(f, "alarm", 0, 197); }, "AlarmInfo"},
    {"151 hot keys", [](const FileImageBuilder& f) { return setWordAt(f, "alarm", 4 + 152, 151); },
     "AlarmInfo"},
    {"151 schedules", [](const FileImageBuilder& f) { return setWordAt(f, "alarm", 4 + 156, 151); },
     "AlarmInfo"},
    {"after alarm", [](const FileImageBuilder& f) { return setWordAt(f, "alarm-cookie", 0, 7); },
     "cookie 1e"},
    {"wallpaper block too long",
     [](const FileImageBuilder& f) { return setWordAt(f, "wallpaper", 0, 65); }, "Wallpaper"},
    {"after wallpaper",
     [](const FileImageBuilder& f) { return setWordAt(f, "wallpaper-cookie", 0, 7); }, "cookie 1f"},
    {"sound block too long",
     [](const FileImageBuilder& f) { return setWordAt(f, "sound", 0, 509); }, "Sound"},
    {"cut in sound", [](const FileImageBuilder& f) { return cutAt(f, "sound", 100); }, "Sound"},
    {"after sound", [](const FileImageBuilder& f) { return setWordAt(f, "sound-cookie", 0, 7); },
     "cookie 2"},
    {"cut in timers", [](const FileImageBuilder& f) { return cutAt(f, "timers", 60); }, "cookie 3"},
    {"cut in items", [](const FileImageBuilder& f) { return cutAt(f, "item0-label", 3); },
     "cookie 3"},
    {"more items than the file holds",
     [](const FileImageBuilder& f) {
         return setWordAt(f, "lists", 56, 0x7FFFFFFF).substr(0, f.at("items") + 40);
     },
     "cookie 3"},
    {"after items", [](const FileImageBuilder& f) { return setWordAt(f, "items-cookie", 0, 7); },
     "cookie 3"},
    {"after hot keys",
     [](const FileImageBuilder& f) { return setWordAt(f, "hotkeys-cookie", 0, 7); }, "cookie 3b"},
    {"cut in hot keys", [](const FileImageBuilder& f) { return cutAt(f, "hotkeys", 9); },
     "cookie 3b"},
    {"after timer commands",
     [](const FileImageBuilder& f) { return setWordAt(f, "timer-commands-cookie", 0, 7); },
     "cookie 3c"},
    {"after schedules",
     [](const FileImageBuilder& f) { return setWordAt(f, "schedules-cookie", 0, 7); }, "cookie 4"},
    {"label n one above maximum",
     [](const FileImageBuilder& f) { return setWordAt(f, "item0-label", 0, 265); }, "GetString"},
    {"short string n one above maximum",
     [](const FileImageBuilder& f) { return setWordAt(f, "last-list-name", 0, 33); }, "GetString"},
    {"after strings",
     [](const FileImageBuilder& f) { return setWordAt(f, "strings-cookie", 0, 7); }, "cookie 5"},
    {"cut in strings", [](const FileImageBuilder& f) { return cutAt(f, "last-list-name", 2); },
     "cookie 5"},
    {"no desktops at all", [](const FileImageBuilder& f) { return cutAt(f, "desktops"); },
     "desktop"},
    {"cut in a desktop word", [](const FileImageBuilder& f) { return cutAt(f, "desktops", 2); },
     "desktop"},
    {"cut in a desktop name",
     [](const FileImageBuilder& f) { return cutAt(f, "desktop0-name", 6); }, "desktop"},
    {"last desktop text cut",
     [](const FileImageBuilder& f) { return f.data().substr(0, f.size() - 1); }, "desktop"},
    {"desktop name n above maximum",
     [](const FileImageBuilder& f) { return setWordAt(f, "desktop0-name", 0, 300); }, "GetString"},
};

// The items of a large file are read on several threads, after a walk that must meet the same
// damage; the fixture's two lists are enough to take that way when asked to.
ParseResult parseOnThreads(std::string_view data, Configuration& config, std::size_t threads) {
    // The overload that takes a thread count reads from a SharedBytes, so the view is wrapped in
    // one first.
    SharedBytes image = SharedBytes::copyOf(data);
    return parseConfiguration(image, config, true, threads);
}

TEST(ConfigDamage, EveryDamageGivesItsTagAndLeavesTheDefaults) {
    const FileImageBuilder fixture = buildFixture();
    for (const DamageCase& c : kCases) {
        for (const std::size_t threads : {1u, 3u}) {
            SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
            Configuration config;
            config.lists.resize(3); // must be replaced by the defaults, not kept
            const ParseResult r = parseOnThreads(c.damage(fixture), config, threads);
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.damageTag, c.tag);
            EXPECT_EQ(config, Configuration::defaults());
        }
        // The reading that leaves the items in the image meets the same damage.
        SCOPED_TRACE(std::string(c.name) + ", items deferred");
        Configuration config;
        DeferredItems items;
        const ParseResult r =
            parseConfigurationDeferringItems(SharedBytes::copyOf(c.damage(fixture)), config, items);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.damageTag, c.tag);
        EXPECT_EQ(config, Configuration::defaults());
        EXPECT_EQ(items.lists(), 0u);
    }
}

TEST(ConfigDamage, VersionTwoDesktopCutShortIsDesktopDamage) {
    test::FixtureShape v2;
    v2.version = 2;
    const FileImageBuilder f = buildFixture(v2);
    Configuration config;
    EXPECT_EQ(parseConfiguration(cutAt(f, "desktops", 2), config).damageTag, "desktop");
    EXPECT_EQ(parseConfiguration(cutAt(f, "desktop0-name", 5), config).damageTag, "desktop");
}

TEST(ConfigDamage, StringsAtExactlyTheirMaximumAreAccepted) {
    FileImageBuilder f = buildFixture();
    std::string data = f.data();
    // Replace the label "Editor" by 263 characters (n = 264), and lastListName by 31 (n = 32).
    const std::string longLabel(263, 'x');
    const std::string longName(31, 'n');
    std::string out;
    out += data.substr(0, f.at("item0-label"));
    FileImageBuilder label;
    label.str(longLabel);
    out += label.data();
    const std::size_t afterLabel = f.at("item0-label") + 4 + 7;
    out += data.substr(afterLabel, f.at("last-list-name") - afterLabel);
    FileImageBuilder name;
    name.str(longName);
    out += name.data();
    const std::size_t afterName = f.at("last-list-name") + 4 + 5;
    out += data.substr(afterName);

    Configuration config;
    ASSERT_TRUE(parseConfiguration(out, config).ok);
    EXPECT_EQ(config.lists[0].items[0].label, longLabel);
    EXPECT_EQ(config.strings[ConfigStrings::lastListName], longName);
    std::string again;
    ASSERT_TRUE(serializeConfiguration(config, again));
    EXPECT_EQ(again, out);
}

// Repairs: a string with n = 0 or without its NUL still gives a terminated text that the
// writer stores readable again.
TEST(ConfigDamage, StringsWithoutTerminatorAreRepaired) {
    const FileImageBuilder f = buildFixture();
    std::string data = f.data();
    const std::size_t label = f.at("item0-label");
    // "Editor\0" becomes n = 6 "Editor" (no NUL) followed by the tool tip's n = 0 ... so build
    // the item's three strings anew.
    std::string strings;
    strings += std::string("\x06\0\0\0", 4) + "Editor";                 // no NUL: last byte dropped
    strings += std::string("\0\0\0\0", 4);                              // n = 0
    strings += std::string("\x05\0\0\0", 4) + std::string("ab\0cd", 5); // NUL inside
    const std::size_t oldLength = 4 + 7 + 4 + 12 + 4 + 7;
    data.replace(label, oldLength, strings);

    Configuration config;
    ASSERT_TRUE(parseConfiguration(data, config).ok);
    const ListItem& item = config.lists[0].items[0];
    EXPECT_EQ(item.label, "Edito");
    EXPECT_EQ(item.toolTip, "");
    EXPECT_EQ(item.iconSpec, "ab");
    std::string saved;
    ASSERT_TRUE(serializeConfiguration(config, saved));
    Configuration back;
    ASSERT_TRUE(parseConfiguration(saved, back).ok);
    EXPECT_EQ(back.lists, config.lists);
}

// Fixed arrays filled to the brim have no NUL: read bounded, written back as they were.
TEST(ConfigDamage, NamesWithoutTerminatorAreReadBoundedAndKeptRaw) {
    const FileImageBuilder f = buildFixture();
    std::string data = f.data();
    const std::string full32(32, 'L');
    data.replace(f.at("lists") + 120, 32, full32);
    const std::size_t timerC = f.at("timers") + 2 * 52;
    data.replace(timerC + 20, 32, std::string(32, 'T'));
    const std::size_t face = f.at("gs") + 4 + 516 + 28;
    data.replace(face, 32, std::string(32, 'F'));
    data[f.at("gs") + 4 + 496 + 1] = 'x'; // separator slot "|x.." without NUL after it
    data[f.at("gs") + 4 + 496 + 2] = 'y';
    data[f.at("gs") + 4 + 496 + 3] = 'z';

    Configuration config;
    ASSERT_TRUE(parseConfiguration(data, config).ok);
    EXPECT_EQ(config.lists[0].listName(), full32);
    EXPECT_EQ(config.timers[2].fixed.get(TimerRecord::name), std::string(32, 'T'));
    EXPECT_EQ(config.global.get(GlobalSettings::toolTipFont).faceName(), std::string(32, 'F'));
    EXPECT_EQ(config.global.get(GlobalSettings::commandSeparator), '|');
    std::string saved;
    ASSERT_TRUE(serializeConfiguration(config, saved));
    EXPECT_EQ(saved, data);
}

TEST(ConfigDamage, ArbitraryCutsNeverCrashAndAlwaysNameATag) {
    const std::string data = buildFixture().data();
    for (std::size_t n = 0; n < data.size(); ++n) {
        Configuration config;
        const ParseResult r = parseConfiguration(std::string_view(data).substr(0, n), config);
        ASSERT_FALSE(r.ok) << "cut at " << n;
        ASSERT_FALSE(r.damageTag.empty()) << "cut at " << n;
        Configuration onThreads;
        const ParseResult many = parseOnThreads(std::string_view(data).substr(0, n), onThreads, 2);
        ASSERT_EQ(many.damageTag, r.damageTag) << "cut at " << n;
        Configuration deferred;
        DeferredItems items;
        const ParseResult later = parseConfigurationDeferringItems(
            SharedBytes::copyOf(std::string_view(data).substr(0, n)), deferred, items);
        ASSERT_EQ(later.damageTag, r.damageTag) << "cut at " << n;
    }
}

} // namespace
} // namespace tarn
