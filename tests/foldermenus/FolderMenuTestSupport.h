#pragma once

#include "foldermenus/FolderMenu.h"
#include "foldermenus/FolderMenuPopup.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarn::test {

// A menu as one line: "a, b, Sub[c, d], ---, (note)"; a column break shows as "|" (with a bar)
// or ":" (without) before the item, a mnemonic as the item's menu text.
inline std::string describeMenu(const std::vector<FolderMenu>& menus, int index) {
    std::string text;
    for (const FolderMenu::Item& item : menus.at(static_cast<std::size_t>(index)).items) {
        if (!text.empty()) {
            text += ", ";
        }
        if (item.columnBreak == FolderMenu::Item::ColumnBreak::WithBar) {
            text += "|";
        } else if (item.columnBreak == FolderMenu::Item::ColumnBreak::WithoutBar) {
            text += ":";
        }
        switch (item.type) {
        case FolderMenu::Item::Type::Command:
            text += item.text();
            break;
        case FolderMenu::Item::Type::Submenu:
            text += item.text() + "[" + describeMenu(menus, item.submenu) + "]";
            break;
        case FolderMenu::Item::Type::Separator:
            text += "---";
            break;
        case FolderMenu::Item::Type::Note:
            text += item.label;
            break;
        }
    }
    return text;
}

// The command item with that label, in submenus too.
inline const FolderMenu::Item* findItem(const std::vector<FolderMenu>& menus, int index,
                                        const std::string& label) {
    for (const FolderMenu::Item& item : menus.at(static_cast<std::size_t>(index)).items) {
        if (item.type == FolderMenu::Item::Type::Command && item.label == label) {
            return &item;
        }
        if (item.type == FolderMenu::Item::Type::Submenu) {
            if (const FolderMenu::Item* found = findItem(menus, item.submenu, label)) {
                return found;
            }
        }
    }
    return nullptr;
}

// A popup that picks the command of a given label (or nothing) and records what it showed.
class ScriptedPopup : public FolderMenuPopup {
public:
    MenuMetrics shownMetrics;
    std::optional<std::string> pick; // the label to choose; nothing closes the menu
    std::optional<int> pickId;       // or an id as it is
    std::vector<FolderMenu> shown;
    int shownTop = -1;
    int beeps = 0;

    MenuMetrics metrics() override { return shownMetrics; }
    std::optional<int> show(const std::vector<FolderMenu>& menus, int top) override {
        shown = menus;
        shownTop = top;
        if (pickId) {
            return pickId;
        }
        if (!pick) {
            return std::nullopt;
        }
        const FolderMenu::Item* item = findItem(menus, top, *pick);
        return item == nullptr ? std::nullopt : std::optional<int>(item->id);
    }
    void beep() override { ++beeps; }

    std::string describe() const { return describeMenu(shown, shownTop); }
};

} // namespace tarn::test
