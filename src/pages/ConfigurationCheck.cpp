#include "pages/ConfigurationCheck.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "commands/BarBuilder.h"
#include "commands/BuiltinCatalogue.h"
#include "commands/CommandSyntax.h"
#include "commands/MenuBuilder.h"
#include "commands/TimerBuilder.h"
#include "commands/VDeskBuilder.h"
#include "events/HotKeyEditing.h"
#include "shared/Limits.h"
#include "shared/Parallel.h"
#include "shared/TextCase.h"
#include "shared/Tokens.h"

namespace tarn {

namespace {

using Action = ActionBuilder::Action;

constexpr const char* kButtonNames[] = {"Left", "Middle", "Right"};
constexpr const char* kTimerSlotNames[] = {"at reset", "at start", "at stop"};

// The builders cut a composed command text to this length, so a text this long was probably cut.
constexpr std::size_t kCommandTextLimit = kMaxCommandTextLength;

std::string_view withoutBlanksAround(std::string_view text) {
    while (!text.empty() && text.front() == kBlank) {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == kBlank) {
        text.remove_suffix(1);
    }
    return text;
}

// The action of the table that `token` names in any letter case, or nullptr.
const Action* findAction(std::span<const Action> actions, std::string_view token) {
    for (const Action& action : actions) {
        if (sameKeyword(action.keyword, token)) {
            return &action;
        }
    }
    return nullptr;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Every *Bar, *Menu Show and *VDesk list command looks its name up, and every *VDesk SwitchTo
// its desktop: the names are folded once per check, not compared one by one.
struct KnownNames {
    std::unordered_set<std::string> lists;    // folded
    std::unordered_set<std::string> desktops; // folded, the named ones

    explicit KnownNames(const Configuration& config) {
        for (const CommandList& list : config.lists) {
            lists.insert(foldedCase(list.listName()));
        }
        for (const VirtualDesktop& desktop : config.desktops) {
            if (!desktop.name.empty()) {
                desktops.insert(foldedCase(desktop.name));
            }
        }
    }
};

// Items a thread of the check takes at least: fewer are not worth a thread.
constexpr std::size_t kItemsPerThread = 8192;
constexpr std::size_t kMaxThreads = 8;

class Walker {
public:
    Walker(const Configuration& config, std::vector<CheckFinding>& out, const KnownNames& names)
        : config_(config), out_(out), names_(names),
          separator_(config.global.get(GlobalSettings::commandSeparator)),
          runTimeChars_{config.global.get(GlobalSettings::parameterPrompt),
                        config.global.get(GlobalSettings::clipboardChar),
                        config.global.get(GlobalSettings::scriptVariableChar)} {}

    void run() {
        checkLists();
        checkHotKeys();
        for (std::size_t s = 0; s < config_.schedules.size(); ++s) {
            CheckFinding place = at(CheckFinding::Area::Schedule, s);
            checkCommand(config_.schedules[s].command, place);
        }
        for (std::size_t t = 0; t < config_.timers.size(); ++t) {
            checkTimer(t);
        }
        for (std::size_t d = 0; d < config_.desktops.size(); ++d) {
            const VirtualDesktop& desktop = config_.desktops[d];
            const CheckFinding place = at(CheckFinding::Area::Desktop, d);
            checkLength(desktop.name, VirtualDesktop::kMaxNameLength, "name", place);
            checkLength(desktop.initialList, kMaxTextLength, "initial list", place);
            checkLength(desktop.wallpaper, kMaxTextLength, "wallpaper", place);
        }
        checkSettings();
    }

private:
    // The lists are most of a large configuration and are checked each on its own, so they
    // are shared out between threads; their findings then follow in the order of the lists.
    void checkLists() {
        std::vector<std::vector<CheckFinding>> found(config_.lists.size());
        std::vector<std::size_t> ends;
        std::size_t items = 0;
        for (const CommandList& list : config_.lists) {
            items += list.items.size() + 1;
            ends.push_back(items);
        }
        runOverRuns(ends, threadsFor(items, kItemsPerThread, kMaxThreads),
                    [&](std::size_t first, std::size_t last) {
                        for (std::size_t l = first; l < last; ++l) {
                            Walker(config_, found[l], names_).checkList(l);
                        }
                    });
        for (std::vector<CheckFinding>& list : found) {
            out_.insert(out_.end(), std::make_move_iterator(list.begin()),
                        std::make_move_iterator(list.end()));
        }
    }

    static CheckFinding at(CheckFinding::Area area, std::size_t index) {
        CheckFinding place;
        place.area = area;
        place.index = static_cast<int>(index);
        return place;
    }

    void add(CheckFinding finding, CheckFinding::Kind kind, std::string message) {
        finding.kind = kind;
        finding.message = std::move(message);
        out_.push_back(std::move(finding));
    }

    void checkList(std::size_t l) {
        const CommandList& list = config_.lists[l];
        CheckFinding listPlace = at(CheckFinding::Area::List, l);
        listPlace.listName = list.listName();
        checkLength(list.listName(), CommandList::kMaxNameLength, "name", listPlace);
        checkLength(list.backgroundBitmap, kMaxTextLength, "background bitmap", listPlace);

        // The places are made once a list and filled in per item: most items have no finding,
        // and a copy per item and button took most of the check's time.
        CheckFinding place = listPlace;
        place.area = CheckFinding::Area::ListItem;
        CheckFinding button;
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            const ListItem& item = list.items[i];
            place.item = static_cast<int>(i);
            place.label.assign(item.label.data(), item.label.size());
            checkLength(item.label, kMaxTextLength, "label", place);
            checkLength(item.toolTip, kMaxTextLength, "tool tip", place);
            checkLength(item.iconSpec, kMaxTextLength, "icon", place);
            bool anyCommand = false;
            for (std::size_t b = 0; b < item.commands.size(); ++b) {
                button = place;
                button.command = kButtonNames[b];
                checkCommand(item.commands[b], button);
                checkExportedMessage(item.commands[b], button);
                anyCommand = anyCommand || !item.commands[b].isNoCommand();
            }
            if (!anyCommand && labelWantsCommand(item.label)) {
                add(place, CheckFinding::Kind::NoCommand,
                    "has a label but no command on any button");
            }
        }
    }

    // An item meant to have no command: no label of its own ("(none)" is a new item's), a
    // separator or column break, or one of the labels the utility fills in itself (they start
    // with "*": date, time, timer, disk, desktop and the like), which a bar shows as a display.
    static bool labelWantsCommand(std::string_view label) {
        const std::string_view shown = withoutBlanksAround(label);
        return !shown.empty() && !equalsIgnoringCase(shown, CommandRecord::kNoneText) &&
               shown != "--------" && shown != "|||||||||||" && shown.front() != '*';
    }

    void checkHotKeys() {
        const auto& keys = config_.hotKeys;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const HotKeyRecord& key = keys[k];
            CheckFinding place = at(CheckFinding::Area::HotKey, k);
            checkLength(key.windowCaptions, kMaxTextLength, "windows", place);
            checkCommand(key.command, place);
            checkExportedMessage(key.command, place);

            // The first one before it that the utility cannot tell from it.
            for (std::size_t e = 0; e < k; ++e) {
                if (HotKeyEditing::sameBinding(keys[e], key)) {
                    place.name = std::to_string(e + 1);
                    add(place, CheckFinding::Kind::SameKeyWord,
                        "is on the same key word as hot key " + place.name +
                            ", and both are enabled");
                    break;
                }
            }
        }
    }

    void checkTimer(std::size_t t) {
        const TimerRecord& timer = config_.timers[t];
        CheckFinding place = at(CheckFinding::Area::Timer, t);
        place.label = timer.fixed.get(TimerRecord::name);
        checkLength(place.label, TimerRecord::name.size - 1u, "name", place);
        for (std::size_t c = 0; c < timer.commands.size(); ++c) {
            CheckFinding slot = place;
            slot.command = kTimerSlotNames[c];
            checkCommand(timer.commands[c], slot);
        }
    }

    void checkSettings() {
        static constexpr struct {
            int entry;
            const char* name;
        } kNamed[] = {
            {ConfigStrings::allDesktopWindows, "windows shown on all desktops"},
            {ConfigStrings::autoHideWindows, "auto-hide windows"},
            {ConfigStrings::hiddenWindowsShown, "hidden windows shown"},
            {ConfigStrings::omitStrings, "omitted texts"},
            {ConfigStrings::noScrollWindows, "no-scroll windows"},
            {ConfigStrings::defaultButtonWindows, "default-button windows"},
            {ConfigStrings::cursorToButtonExceptions, "cursor-to-button exceptions"},
            {ConfigStrings::autoTrayMinWindows, "auto tray-minimise windows"},
            {ConfigStrings::clipFilter, "clip filter"},
            {ConfigStrings::lastListName, "last list"},
            {ConfigStrings::iconsListName, "Icons list"},
            {ConfigStrings::trayListName, "Tray list"},
            {ConfigStrings::openListName, "Open list"},
            {ConfigStrings::activeListName, "Active list"},
        };
        for (const auto& named : kNamed) {
            CheckFinding place = at(CheckFinding::Area::Setting, named.entry);
            place.label = named.name;
            checkLength(config_.strings[named.entry], ConfigStrings::maxLength(named.entry), "text",
                        place);
        }
    }

    void checkLength(std::string_view text, std::size_t limit, const char* field,
                     const CheckFinding& place) {
        if (text.size() < limit) {
            return;
        }
        CheckFinding finding = place;
        finding.field = field;
        add(std::move(finding), CheckFinding::Kind::TextAtLimit,
            std::string(field) + " is " + std::to_string(text.size()) +
                " characters long, as many as it can hold: probably cut");
    }

    void checkCommand(const CommandRecord& record, const CheckFinding& place) {
        if (record.isNoCommand()) {
            return;
        }
        checkLength(record.commandText, kCommandTextLimit, "command", place);
        checkLength(record.workFolder, kMaxTextLength, "work folder", place);
        // Each command of the chain on its own: the first, then those after each separator.
        const std::string_view first(record.commandText.data(), record.commandText.size());
        checkOneCommand(first, place);
        for (std::string text = moreCommandsOf(first, separator_); !text.empty();
             text = moreCommandsOf(text, separator_)) {
            checkOneCommand(text, place);
        }
    }

    // The text export writes a line break as a blank, so a *Message text of a list item or hot
    // key with line breaks does not come back from the text as it was.
    void checkExportedMessage(const CommandRecord& record, const CheckFinding& place) {
        std::string_view name = withoutBlanksAround(record.commandText.view());
        if (!name.empty() && name.front() == ';') {
            name.remove_prefix(1);
        }
        if (!sameKeyword(name, "*Message") ||
            record.workFolder.view().find_first_of("\r\n") == std::string_view::npos) {
            return;
        }
        CheckFinding finding = place;
        finding.field = "message text";
        add(std::move(finding), CheckFinding::Kind::MessageLineBreak,
            "*Message text has line breaks, which the text export writes as blanks");
    }

    void checkOneCommand(std::string_view text, const CheckFinding& place) {
        const CommandKind kind = lookupCommandKind(text);
        if (kind != CommandKind::Bar && kind != CommandKind::Menu && kind != CommandKind::VDesk &&
            kind != CommandKind::Timer) {
            return;
        }
        if (!text.empty() && text.front() == ';') {
            text.remove_prefix(1);
        }
        const std::string parameters = splitCommandLine(text, separator_).parameters;
        std::size_t cursor = 0;
        const std::string token = nextToken(parameters, cursor);
        const std::string_view rest = withoutBlanksAround(
            std::string_view(parameters).substr(std::min(cursor, parameters.size())));

        switch (kind) {
        case CommandKind::Bar:
            if (const Action* action = findAction(BarBuilder::barActions(), token)) {
                requireList(rest, "*Bar", action->keyword, place);
            }
            break;
        case CommandKind::Menu:
            if (sameKeyword(token, "Show")) {
                requireList(rest, "*Menu", "Show", place);
            }
            break;
        case CommandKind::VDesk:
            if (const Action* action = findAction(VDeskBuilder::vdeskActions(), token)) {
                const std::string_view keyword = action->keyword;
                if (keyword == "SwitchTo") {
                    requireDesktop(rest, place);
                } else if (keyword == "NewFromList" || keyword == "ReplaceByList") {
                    requireList(rest, "*VDesk", action->keyword, place);
                }
            }
            break;
        case CommandKind::Timer:
            if (const Action* action = findAction(TimerBuilder::timerActions(), token)) {
                requireTimers(rest, action->keyword, place);
            }
            break;
        default:
            break;
        }
    }

    bool hasList(std::string_view name) const { return names_.lists.contains(foldedCase(name)); }

    // Names that hold a character replaced when the command runs are not known until then.
    bool filledInAtRunTime(std::string_view name) const {
        for (char c : runTimeChars_) {
            if (c != '\0' && c != GlobalSettings::kNoCharacter &&
                name.find(c) != std::string_view::npos) {
                return true;
            }
        }
        return false;
    }

    void requireList(std::string_view name, const char* builtin, const char* action,
                     const CheckFinding& place) {
        if (name.empty() || filledInAtRunTime(name) || hasList(name)) {
            return;
        }
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"' &&
            hasList(name.substr(1, name.size() - 2))) {
            return;
        }
        CheckFinding finding = place;
        finding.name = std::string(name);
        add(std::move(finding), CheckFinding::Kind::MissingList,
            std::string(builtin) + ' ' + action + " names the command list \"" + std::string(name) +
                "\", which does not exist");
    }

    // A desktop by its number 1 to 9 or by the name of one of the nine.
    void requireDesktop(std::string_view name, const CheckFinding& place) {
        if (name.empty() || filledInAtRunTime(name)) {
            return;
        }
        if (name.size() == 1 && name.front() >= '1' && name.front() <= '9') {
            return;
        }
        if (names_.desktops.contains(foldedCase(name))) {
            return;
        }
        CheckFinding finding = place;
        finding.name = std::string(name);
        add(std::move(finding), CheckFinding::Kind::MissingDesktop,
            "*VDesk SwitchTo names the desktop \"" + std::string(name) +
                "\", which does not exist");
    }

    // The timers are the letters a to z; Set puts "+" or "-" before its letter.
    void requireTimers(std::string_view parameters, std::string_view action,
                       const CheckFinding& place) {
        std::size_t cursor = 0;
        std::string letters = nextToken(parameters, cursor);
        if (action == "Set" && !letters.empty() &&
            (letters.front() == '+' || letters.front() == '-')) {
            letters.erase(0, 1);
            if (letters.empty()) {
                letters = nextToken(parameters, cursor);
            }
        }
        if (letters.empty() || filledInAtRunTime(letters)) {
            return;
        }
        for (char c : letters) {
            if (!isLetter(c)) {
                CheckFinding finding = place;
                finding.name = letters;
                add(std::move(finding), CheckFinding::Kind::MissingTimer,
                    "*Timer " + std::string(action) + " names the timer \"" + letters +
                        "\", which does not exist (the timers are a to z)");
                return;
            }
        }
    }

    const Configuration& config_;
    std::vector<CheckFinding>& out_;
    const KnownNames& names_;
    char separator_;
    char runTimeChars_[3];
};

} // namespace

std::vector<CheckFinding> ConfigurationCheck::findings() const {
    std::vector<CheckFinding> out;
    const KnownNames names(config_);
    Walker(config_, out, names).run();
    return out;
}

} // namespace tarn
