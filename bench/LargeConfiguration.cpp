/*
 * Builds a synthetic configuration purely from loop indexes, so the same arguments give the same
 * records on each run and benchmarks can compare results. makeLargeConfiguration starts from the
 * defaults, fills the lists through makeItem, then adds hot keys, schedule entries, timers,
 * strings and desktops. Remainders of the index decide which optional parts a record gets, and
 * number pads the indexes, so that references between records are spelled like the names they
 * refer to.
 */
#include "LargeConfiguration.h"

#include <cstdint>
#include <string>

namespace tarn::bench {

namespace {

// Stands between program and parameters, since the program paths contain blanks themselves.
constexpr char kParameterMark = '\xFE';

// Pads with zeros on the left: number(7, 2) gives "07". A longer value is kept whole; the size
// test also keeps the unsigned subtraction from wrapping round.
std::string number(int value, int width) {
    std::string s = std::to_string(value);
    return std::string(s.size() < static_cast<std::size_t>(width) ? width - s.size() : 0, '0') + s;
}

CommandRecord command(std::string text, std::string folder = {}) {
    CommandRecord c;
    c.commandText = std::move(text);
    c.workFolder = std::move(folder);
    return c;
}

// Texts of the length a user's lists have: program paths with blanks, the parameter mark and
// parameters, work folders, tool tips and icon sources; some buttons have no command.
ListItem makeItem(int list, int index, int lists, bool listCommands) {
    // Items 7, 104, 201 and so on share program 07, so a list of 999 items starts only 97
    // programs.
    const std::string app = "Some App " + number(index % 97, 2);
    const std::string exe = "C:\\Program Files\\" + app + "\\app" + number(index % 97, 2) + ".exe";
    const std::string project =
        "D:\\Documents\\Projects\\Project " + number(list, 3) + "-" + number(index, 4);
    ListItem item;
    item.fixed.setUnsigned(ListItem::flags, index % 7 == 0 ? ListItem::kOwnBackground : 0);
    item.fixed.set(ListItem::width, index % 11 == 0 ? 60 : 0);
    item.fixed.setUnsigned(ListItem::backgroundColour, 0x00C0C0C0);
    item.label = app;
    item.toolTip =
        "Opens the report of project " + number(list, 3) + "-" + number(index, 4) + " in " + app;
    item.iconSpec = number(index % 5, 1) + "," + exe;
    item.commands[ListItem::Left] =
        command(exe + kParameterMark + "/open \"" + project + "\\Report.txt\" /readonly", project);
    // This test comes first, so item 51 gets the folder menu although 51 % 50 is 1.
    if (index % 3 == 0) {
        item.commands[ListItem::Middle] = command("*Menu Folder " + project);
    } else if (listCommands) {
        // Bars and menus of other lists, in the case the user typed; one in 50 names none.
        const int other = (list + index) % lists;
        // The remainder keeps the target among the lists made: with 149 lists, item 4 of list 148
        // shows list 152 % 149 = 3.
        item.commands[ListItem::Middle] =
            index % 50 == 1  ? command("*Bar HideShow Retired list " + number(index, 4))
            : index % 3 == 1 ? command("*Menu Show COMMAND LIST " + number(other, 3))
                             : command("*Bar Show command list " + number(other, 3));
    }
    if (index % 5 != 0) {
        item.commands[ListItem::Right] =
            command(std::string("explorer.exe") + kParameterMark + "/e,\"" + project + "\"");
    }
    return item;
}

} // namespace

Configuration makeLargeConfiguration(int lists, bool allBars, bool listCommands) {
    Configuration c = Configuration::defaults();
    for (int l = 0; l < lists; ++l) {
        CommandList list;
        list.applySlotDefaults();
        list.fixed.set(CommandList::name, "Command list " + number(l, 3));
        if (allBars || l % 4 == 0) {
            list.fixed.setUnsigned(CommandList::flagsA,
                                   CommandList::kSlotDefaultFlagsA | CommandList::kShowAsBar);
            list.backgroundBitmap = "C:\\Pictures\\Bars\\background " + number(l, 3) + ".bmp";
        }
        list.items.reserve(kItemsPerList);
        for (int i = 0; i < kItemsPerList; ++i) {
            list.items.push_back(makeItem(l, i, lists, listCommands));
        }
        c.lists.push_back(std::move(list));
    }
    // The shifted part grows every 64 keys and the low part within them, so no key word repeats:
    // key 148 has shift 2 and low part 0x30 + 20 = 0x44.
    for (int k = 0; k < kHotKeys; ++k) {
        HotKeyRecord key;
        // Kept in ascending key word order, as the Key/Mouse tab keeps them.
        key.fixed.setUnsigned(HotKeyRecord::keyWord, (HotKeyRecord::kShift << (k / 64)) |
                                                         static_cast<unsigned>(0x30 + k % 64));
        key.windowCaptions = k % 2 ? "*Microsoft Word*,*Notepad*" : "";
        // Keys 97 to 148 use programs 00 to 51 again, so program 07 belongs to keys 7 and 104.
        key.command = command("C:\\Program Files\\Some App " + number(k % 97, 2) + "\\app.exe" +
                                  kParameterMark + "/hotkey " + number(k, 3),
                              "C:\\Program Files\\Some App " + number(k % 97, 2));
        c.hotKeys.push_back(std::move(key));
    }
    for (int s = 0; s < kSchedules; ++s) {
        ScheduleRecord entry;
        entry.fixed.setUnsigned(ScheduleRecord::interval, static_cast<unsigned>(s % 17));
        // Next times descend as s grows, so the entries are not in time order.
        entry.setNextTime(0x01DA000000000000ull - static_cast<std::uint64_t>(s) * 600000000ull);
        // The mark is wrapped in a string because adding a char to a literal would move the
        // pointer instead of appending.
        entry.command = s % 2 ? command("*Message Meeting number " + number(s, 3) + " in room 4")
                              : command("C:\\Tools\\backup.exe" + std::string(1, kParameterMark) +
                                            "/full E:\\Backup\\Set " + number(s, 3),
                                        "C:\\Tools");
        c.schedules.push_back(std::move(entry));
    }
    for (int t = 0; t < TimerRecord::kCount; ++t) {
        c.timers[t].fixed.set(TimerRecord::name, "Timer " + std::string(1, char('a' + t)));
        c.timers[t].commands[TimerRecord::Start] = command("*Message Timer started");
    }
    for (int i = 0; i < ConfigStrings::kCount; ++i) {
        c.strings[i] = std::string(ConfigStrings::maxLength(i) / 2, 'w');
    }
    // Desktop d starts with list d, spelled as the list loop names it; that list exists only if
    // `lists` is greater than d.
    for (int d = 0; d < VirtualDesktop::kCount; ++d) {
        c.desktops[d].name = "Desktop " + std::to_string(d + 1);
        c.desktops[d].initialList = "Command list " + number(d, 3);
    }
    return c;
}

} // namespace tarn::bench
