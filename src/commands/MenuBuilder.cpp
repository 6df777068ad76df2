#include "commands/MenuBuilder.h"

#include <iterator>

#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr ActionBuilder::Action kActions[] = {
    {"Show", "Show a command list as a menu."},
    {"Folder", "Show contents of a file folder or system folder as a menu."},
    {"RecentCommands", "Show menu of recent commands."},
    {"Explorer", "Show menu of recent explorer folders."},
    {"StartMenu", "Show Windows start menu."},
};

enum Index { kShow, kFolder };

constexpr const char* kFolderKeywords[] = {
    "AllDesktop", "AllPrograms", "AllStart Menu", "ColSep",   "Desktop",
    "Recent",     "Start Menu",  "Personal",      "Programs", "Separator",
};

constexpr const char* kPositions[] = {
    "Screen left top",
    "Offset x y",
    "CenterUnderMouse",
    "CenterScreen",
};

constexpr const char* kActionCaption = "Menu action:";
constexpr const char* kShowPrompt = "Select command list to show as menu.";
constexpr const char* kFolderPrompt =
    "Enter folders separated by comma.  Use dropdown or button to select.";
constexpr const char* kShowWorkFolderLabel =
    "Leave blank or use button to position; replace x, y, left, top with numbers.";
constexpr const char* kFolderWorkFolderLabel =
    "Enter format keywords or use button to enter with a dialog.";

// Menu ids: the folder chooser, then the keywords or positions from 1 on.
constexpr int kBrowseFolderId = 100;
constexpr int kFirstKeywordId = 1;

PopupMenu menuOf(std::span<const char* const> texts) {
    PopupMenu menu;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        PopupMenu::Item item;
        item.text = texts[i];
        item.id = kFirstKeywordId + static_cast<int>(i);
        menu.items.push_back(std::move(item));
    }
    return menu;
}

} // namespace

MenuBuilder::MenuBuilder()
    : ActionBuilder(CommandKind::Menu, ParameterControl::List, kActions, kActionCaption) {}

std::span<const ActionBuilder::Action> MenuBuilder::menuActions() {
    return kActions;
}

std::span<const char* const> MenuBuilder::folderKeywords() {
    return kFolderKeywords;
}

std::span<const char* const> MenuBuilder::positionKeywords() {
    return kPositions;
}

void MenuBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterList, ControlId::ActionLabel, ControlId::ActionList,
                        ControlId::ActionHelpLine, ControlId::ParameterLabel,
                        ControlId::ParameterBrowseButton});
    CommandBuilder::layout(area);
}

bool MenuBuilder::takesParameter(int index) const {
    return index == kShow || index == kFolder;
}

void MenuBuilder::arrangeAction(CommandEntryArea& area, int index) {
    EntryControl& list = area[ControlId::ParameterList];
    for (ControlId id : {ControlId::ParameterBrowseButton, ControlId::WorkFolderField,
                         ControlId::WorkFolderLabel, ControlId::WorkFolderBrowseButton}) {
        area[id].show(false);
    }
    const bool withParameter = takesParameter(index);
    showParameter(area, withParameter, index == kShow ? kShowPrompt : kFolderPrompt,
                  index == kFolder);
    if (!withParameter) {
        return;
    }
    // The typed text survives the refill.
    if (index == kShow) {
        list.setEntries(area.commandListNames());
    } else {
        list.setEntries(
            std::vector<std::string>(std::begin(kFolderKeywords), std::end(kFolderKeywords)));
    }
    for (ControlId id : {ControlId::WorkFolderField, ControlId::WorkFolderLabel,
                         ControlId::WorkFolderBrowseButton}) {
        area[id].show(true);
    }
    area[ControlId::WorkFolderLabel].caption =
        index == kShow ? kShowWorkFolderLabel : kFolderWorkFolderLabel;
}

void MenuBuilder::loadCommand(const CommandRecord& record, CommandEntryArea& area) {
    area[ControlId::WorkFolderField].text = cutText(record.workFolder.view(), kMaxEntryFieldLength);
    ActionBuilder::loadCommand(record, area);
}

void MenuBuilder::storeCommand(CommandRecord& record, CommandEntryArea& area) {
    ActionBuilder::storeCommand(record, area);
    // Every action writes it back, so the hidden field keeps it for the others.
    record.workFolder = area[ControlId::WorkFolderField].text;
}

void MenuBuilder::browseParameter(CommandEntryArea& area, const std::string&) {
    const auto& showMenu = area.services().showPopupMenu;
    if (!showMenu) {
        return;
    }
    EntryControl& list = area[ControlId::ParameterList];
    const EntryControl::TextSelection selection = list.selection;
    PopupMenu menu;
    PopupMenu::Item browse;
    browse.text = kBrowseFolderItem;
    browse.id = kBrowseFolderId;
    menu.items.push_back(std::move(browse));
    PopupMenu::Item separator;
    separator.type = PopupMenu::Item::Type::Separator;
    menu.items.push_back(std::move(separator));
    for (PopupMenu::Item& item : menuOf(kFolderKeywords).items) {
        menu.items.push_back(std::move(item));
    }
    const std::optional<int> chosen = showMenu(menu);
    if (!chosen) {
        return;
    }
    if (*chosen == kBrowseFolderId) {
        if (const std::optional<std::string> folder = area.chooseFolder(kFolderChooserTitle)) {
            insertAtSelection(list, selection, *folder);
        }
        return;
    }
    const int index = *chosen - kFirstKeywordId;
    if (index >= 0 && static_cast<std::size_t>(index) < std::size(kFolderKeywords)) {
        insertAtSelection(list, selection, kFolderKeywords[index]);
    }
}

void MenuBuilder::browseWorkFolder(CommandEntryArea& area) {
    EntryControl& field = area[ControlId::WorkFolderField];
    switch (chosenActionIndex(area)) {
    case kShow: {
        const auto& showMenu = area.services().showPopupMenu;
        if (!showMenu) {
            return;
        }
        const std::optional<int> chosen = showMenu(menuOf(kPositions));
        const int index = chosen ? *chosen - kFirstKeywordId : -1;
        if (index >= 0 && static_cast<std::size_t>(index) < std::size(kPositions)) {
            field.text = kPositions[index];
        }
        return;
    }
    case kFolder: {
        const auto& editFormat = area.services().editFolderFormat;
        if (!editFormat) {
            return;
        }
        if (const std::optional<std::string> line =
                editFormat(cutText(field.text, kMaxEntryFieldLength))) {
            field.text = cutText(*line, kMaxEntryFieldLength);
        }
        return;
    }
    default:
        return;
    }
}

} // namespace tarn
