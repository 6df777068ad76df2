// Writes the fuzzer's seed corpus: a few valid configuration files that reach every section of
// the reader, so that mutation starts from deep inside the format instead of at the cookie.
// Each seed is read back before it is written; a seed the reader refuses is a broken seed.
//
// Usage: tarn_fuzz_seeds <corpus-folder> [<dictionary-file>]

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/ConfigFormat.h"
#include "config/ConfigReader.h"
#include "config/ConfigWriter.h"
#include "config/Configuration.h"

namespace {

using namespace tarn;

// Splits a program from its parameters inside one command text, as in the viewer command of
// fullConfiguration(). writeDictionary() spells the same byte out by hand, so the two must change
// together.
constexpr char kParameterMark = '\xFE';

CommandRecord command(std::string text, std::string folder = {}, std::uint32_t showState = 5,
                      std::uint32_t topMost = 0, std::uint32_t switchTo = 0) {
    CommandRecord c;
    c.commandText = std::move(text);
    c.workFolder = std::move(folder);
    c.showState = showState;
    c.topMost = topMost;
    c.switchToIfActive = switchTo;
    return c;
}

// The three commands land in the order left, middle, right, which fullFormNoCommands() relies on
// when it addresses them through ListItem::Left, Middle and Right.
ListItem item(std::string label, std::string toolTip, std::string icon, CommandRecord left,
              CommandRecord middle = {}, CommandRecord right = {}) {
    ListItem it;
    it.label = std::move(label);
    it.toolTip = std::move(toolTip);
    it.iconSpec = std::move(icon);
    it.commands = {std::move(left), std::move(middle), std::move(right)};
    return it;
}

// setUnsigned() replaces the whole flags word, so the slot default bits are or-ed in again beside
// the extra ones. The name and flags come after applySlotDefaults() so that the defaults cannot
// overwrite them.
CommandList list(const std::string& name, std::uint32_t extraFlags) {
    CommandList l;
    l.applySlotDefaults();
    l.fixed.set(CommandList::name, name);
    l.fixed.setUnsigned(CommandList::flagsA, CommandList::kSlotDefaultFlagsA | extraFlags);
    return l;
}

// Lists with items and without, hot keys, schedule entries, timers, strings and desktops, with
// commands of every stored form (no command, parameters after the mark, flags, show states).
Configuration fullConfiguration() {
    Configuration c = Configuration::defaults();
    for (int i = 0; i < CustomColors::kCount; ++i) {
        // Gives each slot its own value (0, 0x00102030, 0x00204060 and so on), so that swapped
        // slots would fail the comparison in writeSeed().
        c.customColors.setUnsigned(CustomColors::colour(i), 0x00102030u * static_cast<unsigned>(i));
    }
    c.global.set(GlobalSettings::commandSeparator, '|');
    // Byte 400 is where main() cuts the block for the short seed. A value here that differs from
    // the default lets that seed show whether the reader refills the tail.
    c.global.set(WordField{400}, 0x5EED);
    c.task.set(TaskInfo::textColour, 0x00FF00);
    c.alarm.set(AlarmInfo::chimeInterval, 15);
    c.wallpaper.set(WordField{8}, 2);
    c.sound.set(WordField{260 + 4 * 5}, 1);

    CommandList bar = list("Main", CommandList::kShowAsBar);
    bar.fixed.set(CommandList::barLeft, 0.25f);
    bar.fixed.set(CommandList::barWidth, 8.0f);
    bar.fixed.set(CommandList::offsetX, -12);
    bar.fixed.set(CommandList::hideDelay, 500);
    bar.fixed.set(CommandList::height, 32);
    bar.backgroundBitmap = "C:\\Pictures\\bar.bmp";
    bar.items.push_back(item("Editor", "Edit a text file", "0,C:\\Windows\\notepad.exe",
                             command("C:\\Windows\\notepad.exe"),
                             command(std::string("\"C:\\Program Files\\Viewer\\view.exe\"") +
                                         kParameterMark + "/a \"D:\\Notes\\todo.txt\"",
                                     "D:\\Notes", 3, 1, 1)));
    bar.items.push_back(item("Mail", "", "", command("mailto:someone@example.com", "", 7, 0, 2)));
    bar.items.push_back(item("", "", "3,shell32.dll", command("*Menu Folder C:\\Tools"),
                             command("*Wallpaper random"),
                             command("*Timer a start", "", 0xFFFF, 127, 127)));
    bar.items.back().fixed.setUnsigned(ListItem::flags, ListItem::kOwnBackground);
    bar.items.back().fixed.set(ListItem::width, -40);
    bar.items.back().fixed.setUnsigned(ListItem::backgroundColour, 0x00C0C0C0);
    c.lists.push_back(bar);

    // Has to stay the second list: fullFormNoCommands() appends its item to lists[1].
    CommandList menu = list("Tools", 0);
    menu.items.push_back(item("Calculator", "Sums", "", command("calc.exe")));
    menu.items.push_back(item("Separator", "", "", CommandRecord::empty()));
    c.lists.push_back(menu);
    c.lists.push_back(list("Empty", 0));

    // One record serves for three keys: push_back() stores a copy, so later changes leave the
    // stored ones alone. What is not set again carries over, which is why the captions are cleared
    // before the third key.
    HotKeyRecord key;
    key.fixed.setUnsigned(HotKeyRecord::keyWord, HotKeyRecord::kCtrl | 'E');
    key.command = command("C:\\Windows\\notepad.exe");
    c.hotKeys.push_back(key);
    key.fixed.setUnsigned(HotKeyRecord::keyWord, HotKeyRecord::kAlt | HotKeyRecord::kWin | 'M');
    key.windowCaptions = "*Explorer*,Untitled - Notepad";
    key.command = command("*Menu Show Tools");
    c.hotKeys.push_back(key);
    key.fixed.setUnsigned(HotKeyRecord::keyWord, HotKeyRecord::kDisabled | 0x70);
    key.windowCaptions.clear();
    key.command = command("(none)");
    c.hotKeys.push_back(key);

    ScheduleRecord entry;
    // Puts 2 into the bits from 24 up and 90 into the low ones, 0x0200005A, beside kTypedInterval.
    // The second entry stores a bare 3, so both forms of the word reach the reader.
    entry.fixed.setUnsigned(ScheduleRecord::interval,
                            ScheduleRecord::kTypedInterval | (2u << 24) | 90);
    entry.setNextTime(0x01DA000000000000ull);
    entry.command = command("*Message Time for a break");
    c.schedules.push_back(entry);
    entry.fixed.setUnsigned(ScheduleRecord::interval, 3);
    entry.fixed.setUnsigned(ScheduleRecord::flags, ScheduleRecord::kDisabled);
    entry.command = command("backup.bat", "E:\\Backup", 7);
    c.schedules.push_back(entry);

    // Timers already exist in the defaults, so they are filled in place instead of being appended.
    TimerRecord& timer = c.timers[0];
    timer.fixed.setUnsigned(TimerRecord::flags, TimerRecord::kAutoStart | TimerRecord::kCountsDown);
    timer.fixed.set(TimerRecord::resetValue, 600);
    timer.fixed.set(TimerRecord::name, "Tea");
    timer.commands[TimerRecord::Reset] = command("*Message Tea is ready");
    timer.commands[TimerRecord::Stop] = command("sndrec32.exe", "C:\\Windows");
    c.timers[25].fixed.set(TimerRecord::name, "Zulu");

    c.strings[ConfigStrings::allDesktopWindows] = "Tarnwick*,Clock";
    c.strings[ConfigStrings::omitStrings] = " - Microsoft Internet Explorer";
    c.strings[ConfigStrings::lastListName] = "Main";
    c.strings[ConfigStrings::trayListName] = "Tools";
    // Stored with its NUL this has length 251, a little under the 264 (08 01 00 00, low byte
    // first) that the dictionary lists as max_string.
    c.strings[ConfigStrings::clipFilter] = std::string(250, 'x');

    for (int i = 0; i < VirtualDesktop::kCount; ++i) {
        c.desktops[i].word = 100 + static_cast<std::uint32_t>(i);
        c.desktops[i].name = "Desk " + std::to_string(i + 1);
    }
    c.desktops[1].initialList = "Main";
    c.desktops[2].wallpaper = "C:\\Walls\\sea.bmp";

    return c;
}

// Exits instead of returning a partial image, so the builders below can cut and patch the result
// without checking it.
std::string image(const Configuration& c) {
    std::string out;
    if (!serializeConfiguration(c, out)) {
        std::fprintf(stderr, "seed configuration cannot be written\n");
        std::exit(1);
    }
    return out;
}

// Overwrites four bytes in place, low byte first: 400 becomes 90 01 00 00. The string is not
// grown, so it must already reach offset + 4.
void putWord(std::string& data, std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        data[offset + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

// Bytes of the desktop section as the writer stores it: the word and three strings each.
std::size_t desktopSectionSize(const Configuration& c) {
    std::size_t n = 0;
    for (const VirtualDesktop& d : c.desktops) {
        // A length word and a NUL surround each text, so an empty one still takes 5 bytes. A
        // desktop named "Desk 1" with nothing else set needs 4 + 11 + 5 + 5 = 25.
        n += 4 + (4 + d.name.size() + 1) + (4 + d.initialList.size() + 1) +
             (4 + d.wallpaper.size() + 1);
    }
    return n;
}

// Where the GlobalSettings block starts and ends in a written image.
constexpr std::size_t kGlobalSettingsAt = kConfigHeaderSize;
constexpr std::size_t kAfterGlobalSettingsCookie =
    kGlobalSettingsAt + 4 + GlobalSettings::kSize + 4;

// A file of format version 2: the desktop section right after GlobalSettings' cookie.
std::string versionTwo(const Configuration& c) {
    std::string data = image(c);
    const std::size_t n = desktopSectionSize(c);
    // The writer puts the desktop section last, so the final n bytes are the whole section. They
    // must be copied before the cut below removes them.
    const std::string desktops = data.substr(data.size() - n);
    data.resize(data.size() - n);
    data.insert(kAfterGlobalSettingsCookie, desktops);
    putWord(data, 4, 2);
    return data;
}

// A file of format version 1: no desktop section at all.
std::string versionOne(const Configuration& c) {
    std::string data = image(c);
    data.resize(data.size() - desktopSectionSize(c));
    putWord(data, 4, 1);
    return data;
}

// An older file whose GlobalSettings block is shorter than the record.
std::string shortGlobalSettings(const Configuration& c, std::uint32_t stored) {
    std::string data = image(c);
    putWord(data, kGlobalSettingsAt, stored);
    // The kept bytes start 4 after the length word. With stored = 400, everything from byte 400 of
    // the record goes and the cookie follows directly. stored must not exceed kSize, or the count
    // to erase would underflow.
    data.erase(kGlobalSettingsAt + 4 + stored, GlobalSettings::kSize - stored);
    return data;
}

// The stored form of `from` (length, text, NUL), which must occur once, becomes that of `to`.
void replaceStoredString(std::string& data, const std::string& from, const std::string& to) {
    auto stored = [](const std::string& text) {
        std::string s(4, '\0');
        // The length counts the NUL: "@NONE@" becomes 07 00 00 00, six characters and a zero byte,
        // while an empty text becomes 01 00 00 00 00.
        putWord(s, 0, static_cast<std::uint32_t>(text.size() + 1));
        return s + text + '\0';
    };
    const std::string old = stored(from);
    const std::size_t at = data.find(old);
    if (at == std::string::npos || data.find(old, at + 1) != std::string::npos) {
        std::fprintf(stderr, "marker %s is not in the image once\n", from.c_str());
        std::exit(1);
    }
    data.replace(at, old.size(), stored(to));
}

// Commands stored in full whose text means no command. The writer never stores them so (it
// writes the no-command word instead), but the reader takes them as they are; a round trip
// must turn them into the empty command.
std::string fullFormNoCommands(const Configuration& full, Configuration& expected) {
    Configuration c = full;
    // The markers make the writer store these commands in full, with folder, show state and flags;
    // the texts that mean no command are patched in afterwards.
    c.lists[1].items.push_back(item("Stored in full", "", "",
                                    command("@NONE@", "D:\\Keep", 3, 1, 2),
                                    command("@SEMI@", "", 7), command("@EMPTY@", "C:\\", 2)));
    std::string data = image(c);
    replaceStoredString(data, "@NONE@", "(none)");
    replaceStoredString(data, "@SEMI@", ";");
    replaceStoredString(data, "@EMPTY@", "");
    // The records get their real texts only after image() has run, because writing them with those
    // texts would give the no-command word. Folders and show states stay as given.
    auto& commands = c.lists[1].items.back().commands;
    commands[ListItem::Left].commandText = "(none)";
    commands[ListItem::Middle].commandText = ";";
    commands[ListItem::Right].commandText = "";
    expected = c;
    return data;
}

// Refuses to write a seed that does not read back into the records it was made from.
void writeSeed(const std::filesystem::path& folder, const std::string& name,
               const std::string& data, const Configuration& expected) {
    Configuration parsed;
    const ParseResult r = parseConfiguration(data, parsed);
    if (!r) {
        std::fprintf(stderr, "seed %s is refused by the reader: %s\n", name.c_str(),
                     r.damageTag.c_str());
        std::exit(1);
    }
    // Both checks come before the file is opened, so a failing seed does not touch its corpus
    // file.
    if (!(parsed == expected)) {
        std::fprintf(stderr, "seed %s reads back into other records\n", name.c_str());
        std::exit(1);
    }
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write seed %s\n", name.c_str());
        std::exit(1);
    }
}

void writeDictionary(const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    // The doubled backslashes leave \x escapes in the file, which the fuzzer decodes when it loads
    // the dictionary.
    out << "cookie=\"\\x40\\xA2\\x74\\x0C\"\n"
        << "no_command=\"\\xFF\\xFF\\xFF\\xFF\"\n"
        << "max_string=\"\\x08\\x01\\x00\\x00\"\n"
        << "max_short_string=\"\\x20\\x00\\x00\\x00\"\n"
        << "none_text=\"(none)\"\n"
        << "parameter_mark=\"\\xFE\"\n";
    if (!out) {
        std::fprintf(stderr, "cannot write dictionary %s\n", path.c_str());
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <corpus-folder> [<dictionary-file>]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    const Configuration defaults = Configuration::defaults();
    writeSeed(folder, "defaults.tcf", image(defaults), defaults);

    const Configuration full = fullConfiguration();
    writeSeed(folder, "full.tcf", image(full), full);

    Configuration expected = full;
    // The reader keeps the version it found, so the expected header must carry it. The other
    // records equal the full seed's, as only the place of the desktop section differs.
    expected.header.version = 2;
    writeSeed(folder, "version2.tcf", versionTwo(full), expected);

    expected = full;
    expected.header.version = 1;
    for (VirtualDesktop& d : expected.desktops) {
        d = VirtualDesktop{};
    }
    writeSeed(folder, "version1.tcf", versionOne(full), expected);

    constexpr std::uint32_t kOlderGlobalSettings = 400;
    expected = full;
    // What a short block lacks must come from the defaults: bytes 0 to 399 are the full seed's,
    // those from 400 on the defaults'.
    std::copy(defaults.global.bytes.begin() + kOlderGlobalSettings, defaults.global.bytes.end(),
              expected.global.bytes.begin() + kOlderGlobalSettings);
    writeSeed(folder, "short-global-settings.tcf", shortGlobalSettings(full, kOlderGlobalSettings),
              expected);

    const std::string fullForm = fullFormNoCommands(full, expected);
    writeSeed(folder, "full-form-no-commands.tcf", fullForm, expected);

    if (argc == 3) {
        writeDictionary(argv[2]);
    }
    return 0;
}
