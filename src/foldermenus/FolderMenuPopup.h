#pragma once

#include <optional>
#include <vector>

#include "foldermenus/FolderMenu.h"

namespace tarn {

// The screen and menu font that the column layout of a folder menu depends on.
struct MenuMetrics {
    int screenHeight = 768; // pixels
    // The menu font's height as a LOGFONT gives it (negative: character height in pixels).
    int menuFontHeight = -12;
    int verticalDpi = 96;
    // The height of one menu entry as the window system draws it; 0 when only the font tells.
    int itemHeight = 0;
    bool operator==(const MenuMetrics&) const = default;
};

// Where the window system shows folder menus. The widgets implement it; tests script it.
class FolderMenuPopup {
public:
    virtual ~FolderMenuPopup() = default;

    virtual MenuMetrics metrics() = 0;
    // Shows menus[top] at the mouse position, with its submenus; the id of the chosen command,
    // or nothing when the menu was closed without a choice.
    virtual std::optional<int> show(const std::vector<FolderMenu>& menus, int top) = 0;
    // The system's default beep.
    virtual void beep() = 0;
};

} // namespace tarn
