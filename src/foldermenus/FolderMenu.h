#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace tarn {

// One popup menu of a folder-menu pick, as data: the window system shows it.
struct FolderMenu {
    struct Item {
        enum class Type {
            Command,   // a file; choosing it reports `id`
            Submenu,   // a subfolder; opens the menu `submenu`
            Separator, // a line
            Note,      // greyed text that cannot be chosen
        };
        enum class ColumnBreak {
            None,
            WithBar,    // the item starts a new column, with a bar between the columns
            WithoutBar, // the item starts a new column
        };

        // Labels with a mnemonic are cut to this many characters, prefix included.
        static constexpr std::size_t kMaxMnemonicText = 31;

        Type type = Type::Command;
        std::string label;    // the entry's name, as ANSI, without any mnemonic
        char mnemonic = '\0'; // '0'-'9' or 'A'-'Z' when the entry has one
        int id = 0;           // of a command
        int submenu = -1;     // of a submenu: its index among the pick's menus
        ColumnBreak columnBreak = ColumnBreak::None;
        // The picture of a file or folder entry, when it has one.
        std::optional<IconSource> icon;

        // What the menu shows: "&" + mnemonic + ": " + label when there is a mnemonic (cut to
        // kMaxMnemonicText), otherwise the label. Only that first "&" marks a mnemonic.
        std::string text() const;
        bool operator==(const Item&) const = default;
    };

    std::vector<Item> items;
    bool operator==(const FolderMenu&) const = default;
};

} // namespace tarn
