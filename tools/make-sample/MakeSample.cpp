// Writes the base of the bundled sample configuration: the parts the text form of the command
// lists cannot carry. The build then imports sample/sample.txt onto it (tcftool import), which
// adds the items of every list and the hot keys. Here are:
//   - the list "Bar" with "Show as bar" set and its position: an import keeps the display
//     properties of a list that exists and gives its items;
//   - the names of the lists with a role (Tray, Open), and the list selected first;
//   - a scheduled greeting, named timers and named desktops.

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

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample OUT.tcf\n");
        return 2;
    }
    Configuration c = Configuration::defaults();

    // A bar along the top of the screen, a tenth of the way in.
    CommandList& bar = c.lists.emplace_back();
    bar.applySlotDefaults();
    bar.fixed.setUnsigned(CommandList::flagsA, 0x94808 | CommandList::kShowAsBar);
    bar.fixed.set(CommandList::flagsB, 5);
    bar.fixed.set(CommandList::name, "Bar");
    bar.fixed.set(CommandList::barLeft, 0.1f);
    bar.fixed.set(CommandList::barWidth, 10.0f);
    bar.fixed.set(CommandList::barTop, 0.0f);
    bar.fixed.set(CommandList::barHeight, 1.0f);

    c.strings[ConfigStrings::trayListName] = "Tray";
    c.strings[ConfigStrings::openListName] = "Open";
    c.strings[ConfigStrings::lastListName] = "Bar";

    ScheduleRecord atStart;
    // As the Scheduler's dialog writes a start-up entry (1 February 2099, interval 11), so that
    // confirming it there unchanged leaves it as it is.
    atStart.fixed.set(ScheduleRecord::interval, 11);
    atStart.setNextTime(0x022E6B312F8EC000ull);
    atStart.command = command("*Message", "Good morning");
    c.schedules.push_back(atStart);

    c.timers[0].fixed.set(TimerRecord::name, "Tea");
    c.timers[0].fixed.set(TimerRecord::resetValue, 240);
    c.timers[0].fixed.setUnsigned(TimerRecord::flags, TimerRecord::kCountsDown);
    c.timers[0].commands[TimerRecord::Stop] = command("*Message", "Tea is ready");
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
