#include "app/EditorUsage.h"

#include "shared/Version.h"

namespace tarn {

EditorUsage::Request EditorUsage::requestOf(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) {
        return Request::None;
    }
    if (arguments[0] == "--help" || arguments[0] == "-h") {
        return Request::Help;
    }
    return arguments[0] == "--version" ? Request::Version : Request::None;
}

std::string EditorUsage::helpText() {
    return "Usage: tarnconf [FILE.tcf]\n"
           "       tarnconf *TAB [FILE.tcf]\n"
           "       tarnconf *CommandLists *LIST [*ITEM[*BUTTON[TEXT=]]] [FILE.tcf]\n"
           "       tarnconf *wiz [FILE.tcf]\n"
           "       tarnconf *NewReminderMessage [FILE.tcf]\n"
           "       tarnconf ?\n"
           "       tarnconf --help | --version\n"
           "\n"
           "Edits a Tarnwick configuration and tells the running utility to reload it.\n"
           "\n"
           "  *TAB      open that tab first: *Setup, *GUI, *CommandLists, *Key/Mouse,\n"
           "            *Scheduler, *Timers, *Media, *Desktops\n"
           "  *CommandLists *Main *3\n"
           "            open item 3 of the list Main (*3*1*Keys abc= its middle command,\n"
           "            with that text)\n"
           "  *wiz      run the first-run wizard\n"
           "  *NewReminderMessage\n"
           "            add a reminder on the Scheduler tab and end with its dialog\n"
           "  ?         ask for the file\n"
           "\n"
           "Without FILE the configuration beside the program is used when that folder holds\n"
           "one, else tarnconf.tcf in $XDG_CONFIG_HOME/tarnwick/ (~/.config/tarnwick/).\n"
           "See tarnconf(1).\n";
}

std::string EditorUsage::versionText() {
    return std::string("tarnconf ") + kVersion + '\n';
}

} // namespace tarn
