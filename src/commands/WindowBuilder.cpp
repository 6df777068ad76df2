#include "commands/WindowBuilder.h"

#include <cstdio>
#include <iterator>

#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "commands/EntryRoutines.h"
#include "shared/Tokens.h"

namespace tarn {

namespace {

constexpr ActionBuilder::Action kActions[] = {
    {"Close", "Closes window."},
    {"Closeforce", "Forces the window to close; you may lose unsaved information."},
    {"Min", "Minimizes the window."},
    {"Max", "Maximizes the window."},
    {"Normal", "Displays as non-minimized, non-maximized."},
    {"Move", "Move the window."},
    {"Size", "Size the window."},
    {"Hide", "Makes window invisible."},
    {"Ontop", "Displays always on top (ontop is one word)."},
    {"Nottop", "Removes always on top setting (nottop is one word)."},
    {"Show", "Activates the window and shows it if hidden."},
    {"Back", "Sends window to bottom of stack of displayed windows."},
    {"Backshow", "Sends window to back if it is foremost; activates if it is not."},
    {"Center", "Centers within full screen."},
    {"Rollup", "Rolls up the window to just caption; shows if it is already rolled-up."},
    {"MaxNormal", "Maximizes normal window; makes maximized window normal."},
    {"Traymin", "Minimizes window to tray."},
    {"Automin", "Minimizes window to tray if window matches; ordinary minimize else."},
    {"Minmemory", "Setting memory working set (NT only). "},
    {"Position", "Position window; type left top width height before target or use button."},
};

// The last action; it alone lets the browse button pick a window for the position.
constexpr int kPositionIndex = static_cast<int>(std::size(kActions)) - 1;

constexpr WindowBuilder::Target kTargets[] = {
    {"active", "Selects the active window."},
    {"autorun", "Last window matched by autorun menu."},
    {"activebar", "Window corresponding to last active bar button pushed."},
    {"under", "Selects the window under the mouse.  "},
    {"under parent", "Parent of MDI window under mouse"},
    {"menu", "Displays a menu of active windows. "},
    {"menu hidden", "Displays a menu of active windows including hidden. "},
    {"menu traymin", "Displays a menu of active windows including tray minned. "},
    {"all", "Act on all windows, including minimized windows."},
};

constexpr const char* kActionCaption = "Window control action:";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

WindowBuilder::WindowBuilder()
    : ActionBuilder(CommandKind::Window, ParameterControl::List, kActions, kActionCaption) {}

std::span<const ActionBuilder::Action> WindowBuilder::windowActions() {
    return kActions;
}

std::span<const WindowBuilder::Target> WindowBuilder::targets() {
    return kTargets;
}

void WindowBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterList, ControlId::ActionLabel, ControlId::ActionList,
                        ControlId::ActionHelpLine, ControlId::SampleLine, ControlId::ParameterLabel,
                        ControlId::SecondCheck});
    CommandBuilder::layout(area);
    // The check box keeps its state: typing *Window over another command keeps the choice.
    area[ControlId::SecondCheck].caption = kErrorCheckCaption;
    area[ControlId::ParameterLabel].caption = kTargetPrompt;
    EntryControl& list = area[ControlId::ParameterList];
    std::vector<std::string> keywords;
    for (const Target& target : kTargets) {
        keywords.emplace_back(target.keyword);
    }
    list.setEntries(std::move(keywords));
    list.selectEntry(0);
}

void WindowBuilder::layout(CommandEntryArea& area) {
    ActionBuilder::layout(area);
    targetChanged(area);
}

void WindowBuilder::actionChosen(CommandEntryArea& area) {
    ActionBuilder::actionChosen(area);
    targetChanged(area);
}

void WindowBuilder::arrangeAction(CommandEntryArea& area, int index) {
    EntryControl& browse = area[ControlId::ParameterBrowseButton];
    browse.show(index == kPositionIndex);
    // Without a window picker the button would only ever cancel.
    browse.enabled = browse.visible && static_cast<bool>(area.services().pickActiveWindow);
}

std::string WindowBuilder::readActionToken(CommandEntryArea& area, std::string token) {
    const bool quiet = !token.empty() && token.back() == '!';
    if (quiet) {
        token.pop_back();
    }
    area[ControlId::SecondCheck].check = quiet ? 0 : 1;
    return token;
}

void WindowBuilder::loadCommand(const CommandRecord& record, CommandEntryArea& area) {
    area[ControlId::WorkFolderField].text = record.workFolder;
    ActionBuilder::loadCommand(record, area);
}

void WindowBuilder::storeCommand(CommandRecord& record, CommandEntryArea& area) {
    std::string parameters = area[ControlId::ActionList].selectedEntry();
    if (area[ControlId::SecondCheck].check == 0) {
        parameters += '!';
    }
    parameters += kBlank;
    parameters += cutText(area[ControlId::ParameterList].text, kMaxCommandTextLength);
    record.commandText = composeStored(area, parameters);
    record.workFolder = area[ControlId::WorkFolderField].text;
}

void WindowBuilder::targetChanged(CommandEntryArea& area) {
    const EntryControl& list = area[ControlId::ParameterList];
    EntryControl& sample = area[ControlId::SampleLine];
    if (list.selected < 0 || static_cast<std::size_t>(list.selected) >= std::size(kTargets)) {
        return; // being typed
    }
    if (list.selected > 0) {
        sample.caption = kTargets[list.selected].description;
    } else {
        sample.caption = sameKeyword(list.text, kTargets[0].keyword) ? kActiveDescription
                                                                     : kCaptionListDescription;
    }
}

std::string WindowBuilder::withoutLeadingPosition(const std::string& text) {
    // Leading blanks and digits are the old position. A position the picker wrote may hold
    // negative numbers (windows reaching past the left or top edge), so a minus sign goes
    // with the first four numbers, the left, top, width and height it writes; a negative
    // number after those is the user's and stays.
    constexpr int kPositionNumbers = 4;
    int numbers = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const bool signedNumber =
            c == '-' && numbers < kPositionNumbers && i + 1 < text.size() && isDigit(text[i + 1]);
        if (c == kBlank) {
            ++i;
        } else if (isDigit(c) || signedNumber) {
            ++i;
            while (i < text.size() && isDigit(text[i])) {
                ++i;
            }
            ++numbers;
        } else {
            break;
        }
    }
    return text.substr(i);
}

void WindowBuilder::browseParameter(CommandEntryArea& area, const std::string&) {
    if (chosenActionIndex(area) != kPositionIndex || !area.services().pickActiveWindow) {
        return;
    }
    const std::optional<Rect> rect = area.services().pickActiveWindow();
    if (!rect) {
        return;
    }
    const long long width = static_cast<long long>(rect->right) - rect->left;
    const long long height = static_cast<long long>(rect->bottom) - rect->top;
    char position[96];
    std::snprintf(position, sizeof position, "%d %d %lld %lld ", rect->left, rect->top, width,
                  height);
    EntryControl& list = area[ControlId::ParameterList];
    list.text = cutText(position + withoutLeadingPosition(list.text), kMaxEntryFieldLength);
}

} // namespace tarn
