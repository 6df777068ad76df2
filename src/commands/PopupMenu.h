#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarn {

// A popup menu as data. The window system shows it at the mouse position and reports the id of
// the chosen item (see CommandEntryServices::showPopupMenu).
struct PopupMenu {
    struct Item {
        enum class Type { Command, Separator, Submenu };
        Type type = Type::Command;
        std::string text;
        int id = 0; // of a command; chosen ids are reported
        bool enabled = true;
        bool startsColumn = false; // the item begins a new column
        std::vector<Item> items{}; // of a submenu
    };

    std::vector<Item> items;

    // The command item with that id, in submenus too, or nullptr.
    const Item* find(int id) const { return find(items, id); }

private:
    static const Item* find(const std::vector<Item>& items, int id) {
        for (const Item& item : items) {
            if (item.type == Item::Type::Command && item.id == id) {
                return &item;
            }
            if (item.type == Item::Type::Submenu) {
                if (const Item* found = find(item.items, id)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
};

} // namespace tarn
