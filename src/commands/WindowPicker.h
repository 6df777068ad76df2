#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "commands/PopupMenu.h"
#include "platform/Platform.h"

namespace tarn {

// The menu of open windows that *Window's Position takes a rectangle from.
class WindowPicker {
public:
    static constexpr const char* kNoWindowsText = "No active windows";
    static constexpr std::size_t kMaxWindows = 25;
    static constexpr std::size_t kMenuCaptionLength = 49;
    // How much of a caption and a class name the rule of isOwnWindow reads.
    static constexpr std::size_t kOwnCaptionLength = 127;
    static constexpr std::size_t kOwnClassLength = 63;
    static constexpr std::size_t kCaptionLength = 263;

    using ShowMenu = std::function<std::optional<int>(const PopupMenu&)>;

    // The editor's and the utility's own windows, which the window menus leave out.
    static bool isOwnWindow(const DesktopWindow& window);

    // The menu over the windows (topmost first) and the window of each item, by the item's id
    // (1 for the first).
    struct Menu {
        PopupMenu menu;
        std::vector<DesktopWindow> windows;
    };
    static Menu activeWindowMenu(const std::vector<DesktopWindow>& windows, WindowHandle dialog);

    // Shows the menu of the desktop's windows, leaving out `dialog`; the chosen window's
    // rectangle on the screen as it is now, or nothing (also when it closed meanwhile).
    static std::optional<Rect> pickActiveWindow(Platform& platform, WindowHandle dialog,
                                                const ShowMenu& showMenu);
};

} // namespace tarn
