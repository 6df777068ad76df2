#include "commands/FormatBuilder.h"

#include <iterator>

#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "commands/EntryRoutines.h"
#include "config/CommandRecord.h"

namespace tarn {

namespace {

constexpr ActionBuilder::Action kActions[] = {
    {"Separator", "Insert separator in menu or new row in bar."},
    {"NewColumn", "Start new column in menu."},
    {"NewColumnLine", "Start new column in menu with separating line."},
    {"StartSubmenu", "Start a submenu"},
    {"EndSubmenu", "End a submenu"},
    {"Context", "Following items only included if indicated window in foreground"},
    {"EndContext", "End of items which depend on foreground window"},
    {"Item", "Change item text or color"},
    {"Drag", "Drag bar to new position"},
};

enum Index { kSeparator, kNewColumn, kNewColumnLine, kContext = 5, kItem = 7 };

constexpr const char* kActionCaption = "Format command:";
constexpr const char* kContextPrompt =
    "Enter one or more captions separated by commas with wildcards";
constexpr const char* kItemPrompt = "Enter format keywords or use button to select from dialog";

// A name the item got from its command rather than from the user.
bool isGivenName(const std::string& name) {
    if (sameKeyword(name, CommandRecord::kNoneText) || name == FormatBuilder::kSeparatorName ||
        name == FormatBuilder::kColumnName) {
        return true;
    }
    for (const ActionBuilder::Action& action : kActions) {
        if (sameKeyword(name, action.keyword)) {
            return true;
        }
    }
    return false;
}

} // namespace

FormatBuilder::FormatBuilder()
    : ActionBuilder(CommandKind::Format, ParameterControl::Field, kActions, kActionCaption) {}

std::span<const ActionBuilder::Action> FormatBuilder::formatActions() {
    return kActions;
}

void FormatBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterField, ControlId::ActionLabel, ControlId::ActionList,
                        ControlId::ActionHelpLine, ControlId::ParameterLabel});
    CommandBuilder::layout(area);
}

bool FormatBuilder::takesParameter(int index) const {
    return index == kContext || index == kItem;
}

void FormatBuilder::arrangeAction(CommandEntryArea& area, int index) {
    showParameter(area, takesParameter(index), index == kItem ? kItemPrompt : kContextPrompt,
                  index == kItem);
}

void FormatBuilder::actionChosen(CommandEntryArea& area) {
    ActionBuilder::actionChosen(area);
    renameItem(area, chosenActionIndex(area));
}

void FormatBuilder::renameItem(CommandEntryArea& area, int index) const {
    std::string* name = area.nameField();
    if (name == nullptr || name->empty() || !isGivenName(*name) || index < 0) {
        return; // a name of the user's own stays
    }
    switch (index) {
    case kSeparator:
        *name = kSeparatorName;
        break;
    case kNewColumn:
    case kNewColumnLine:
        *name = kColumnName;
        break;
    default:
        *name = kActions[index].keyword;
        break;
    }
}

std::size_t FormatBuilder::itemChangeRoom(const CommandEntryArea& area) {
    // What the stored command holds besides the parameter text: the name, the blank (or mark)
    // after it, the action and its blank, the further commands with their separator.
    std::size_t used = cutText(area[ControlId::CommandField].text, kMaxEntryFieldLength).size() +
                       1 + std::char_traits<char>::length(kActions[kItem].keyword) + 1;
    const std::string& more = area[ControlId::MoreCommandsField].text;
    if (area.separatorInUse() && !more.empty()) {
        used += 1 + more.size();
    }
    return used >= kMaxCommandTextLength ? 0 : kMaxCommandTextLength - used;
}

void FormatBuilder::browseParameter(CommandEntryArea& area, const std::string&) {
    const auto& changeItem = area.services().changeItem;
    if (chosenActionIndex(area) != kItem || !changeItem) {
        return;
    }
    EntryControl& field = area[ControlId::ParameterField];
    const std::optional<std::string> text =
        changeItem(cutText(field.text, kItemChangeLength), itemChangeRoom(area));
    if (text) {
        field.text = cutText(*text, kMaxEntryFieldLength);
    }
}

} // namespace tarn
