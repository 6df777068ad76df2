#include "commands/WindowPicker.h"

#include <string>
#include <string_view>

namespace tarn {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

bool WindowPicker::isOwnWindow(const DesktopWindow& window) {
    if (window.handle == kNoWindow) {
        return false;
    }
    const std::string_view caption = std::string_view(window.caption).substr(0, kOwnCaptionLength);
    const std::string_view windowClass =
        std::string_view(window.windowClass).substr(0, kOwnClassLength);
    return caption == "Tarnwick run" || caption == "Program Manager" ||
           caption == "Tarnwick Error" || startsWith(caption, "Configure Windows Tarnwick - ") ||
           startsWith(windowClass, "Tarnwick");
}

WindowPicker::Menu WindowPicker::activeWindowMenu(const std::vector<DesktopWindow>& windows,
                                                  WindowHandle dialog) {
    Menu result;
    for (const DesktopWindow& window : windows) {
        if (result.windows.size() >= kMaxWindows) {
            break;
        }
        const std::string caption = window.caption.substr(0, kCaptionLength);
        if (caption.empty() || !window.visible || isOwnWindow(window) ||
            (dialog != kNoWindow && window.handle == dialog)) {
            continue;
        }
        PopupMenu::Item item;
        item.text = caption.substr(0, kMenuCaptionLength);
        result.windows.push_back(window);
        item.id = static_cast<int>(result.windows.size());
        result.menu.items.push_back(std::move(item));
    }
    if (result.windows.empty()) {
        PopupMenu::Item none;
        none.text = kNoWindowsText;
        none.enabled = false;
        result.menu.items.push_back(std::move(none));
    }
    return result;
}

std::optional<Rect> WindowPicker::pickActiveWindow(Platform& platform, WindowHandle dialog,
                                                   const ShowMenu& showMenu) {
    if (!showMenu) {
        return std::nullopt;
    }
    const Menu menu = activeWindowMenu(platform.desktopWindows(), dialog);
    const std::optional<int> chosen = showMenu(menu.menu);
    if (!chosen || *chosen < 1 || static_cast<std::size_t>(*chosen) > menu.windows.size()) {
        return std::nullopt;
    }
    // The menu stays open as long as the user likes; the window may have moved or gone.
    const std::optional<DesktopWindow> now =
        platform.describeWindow(menu.windows[static_cast<std::size_t>(*chosen) - 1].handle);
    return now ? std::optional<Rect>(now->rect) : std::nullopt;
}

} // namespace tarn
