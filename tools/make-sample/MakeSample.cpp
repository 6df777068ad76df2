// Writes the bundled sample configuration: a few bars and menus, hot keys, a schedule entry,
// named timers and desktops, so the editor has something real to show on first start.

#include <cstdio>
#include <string>

#include "config/ConfigFile.h"

namespace {

using namespace tarn;

CommandRecord command(const std::string& text, const std::string& folder = {}) {
    CommandRecord c;
    c.commandText = text;
    c.workFolder = folder;
    return c;
}

ListItem item(const std::string& label, const std::string& tip, const std::string& left,
              const std::string& right = {}) {
    ListItem i;
    i.label = label;
    i.toolTip = tip;
    i.commands[ListItem::Left] = command(left);
    if (!right.empty()) {
        i.commands[ListItem::Right] = command(right);
    }
    return i;
}

CommandList list(const std::string& name, bool bar) {
    CommandList l;
    l.applySlotDefaults();
    l.fixed.setUnsigned(CommandList::flagsA, 0x94808 | (bar ? CommandList::kShowAsBar : 0));
    l.fixed.set(CommandList::flagsB, 5);
    l.fixed.set(CommandList::name, name);
    return l;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample OUT.tcf\n");
        return 2;
    }
    Configuration c = Configuration::defaults();

    CommandList bar = list("Bar", true);
    bar.fixed.set(CommandList::barLeft, 0.1f);
    bar.fixed.set(CommandList::barWidth, 10.0f);
    bar.fixed.set(CommandList::barTop, 0.0f);
    bar.fixed.set(CommandList::barHeight, 1.0f);
    bar.items.push_back(item("Editor", "Edit a text file", "gedit", "*Menu Open"));
    bar.items.push_back(item("Terminal", "Open a terminal", "x-terminal-emulator"));
    bar.items.push_back(item("Files", "Browse the home folder", "xdg-open\xFE~"));
    bar.items.push_back(item("Calculator", "", "gnome-calculator"));
    bar.items.push_back(item("Windows", "Switch to a window", "*Menu Windows"));
    bar.items[0].iconSpec = "0,left";
    c.lists.push_back(bar);

    CommandList tray = list("Tray", false);
    tray.items.push_back(item("Configure", "Open this editor", "*Configure"));
    tray.items.push_back(item("Tools", "", "*Format StartSubmenu"));
    tray.items.push_back(item("Screen shot", "", "*Keys {prtsc}"));
    tray.items.push_back(item("Lock", "", "*Shutdown Lock"));
    tray.items.push_back(item("-", "", "*Format EndSubmenu"));
    tray.items.push_back(item("Exit", "Leave Tarnwick", "*Exit"));
    c.lists.push_back(tray);

    CommandList open = list("Open", false);
    open.items.push_back(item("Home", "", "*Menu Folder ~"));
    open.items.push_back(item("Documents", "", "*Menu Folder ~/Documents"));
    c.lists.push_back(open);

    c.strings[ConfigStrings::trayListName] = "Tray";
    c.strings[ConfigStrings::openListName] = "Open";
    c.strings[ConfigStrings::lastListName] = "Bar";

    HotKeyRecord editKey;
    editKey.fixed.setUnsigned(HotKeyRecord::keyWord,
                              'E' | HotKeyRecord::kCtrl | HotKeyRecord::kAlt);
    editKey.command = command("gedit");
    HotKeyRecord menuKey;
    menuKey.fixed.setUnsigned(HotKeyRecord::keyWord, 'M' | HotKeyRecord::kWin);
    menuKey.command = command("*Menu Tray");
    c.hotKeys = {editKey, menuKey};

    ScheduleRecord atStart;
    atStart.fixed.set(ScheduleRecord::interval, 0);
    atStart.setNextTime(0x022E52D50CC08000ull); // 1 January 2099: run at start-up
    atStart.command = command("*Message Good morning");
    c.schedules.push_back(atStart);

    c.timers[0].fixed.set(TimerRecord::name, "Tea");
    c.timers[0].fixed.set(TimerRecord::resetValue, 240);
    c.timers[0].fixed.setUnsigned(TimerRecord::flags, TimerRecord::kCountsDown);
    c.timers[0].commands[TimerRecord::Stop] = command("*Message Tea is ready");
    c.timers[1].fixed.set(TimerRecord::name, "Work");

    const char* desktopNames[] = {"Main", "Mail", "Web"};
    for (int i = 0; i < 3; ++i) {
        c.desktops[i].name = desktopNames[i];
    }

    if (!saveConfigurationFile(argv[1], c)) {
        std::fprintf(stderr, "make-sample: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
