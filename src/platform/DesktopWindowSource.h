#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace tarn {

// Where a backend finds the windows of the desktop itself (an X server, say), as opposed to
// the windows of the link. Kept apart so that the core needs no window system: the program
// that has one plugs it in. Windows are named by the window system's own 32-bit ids; texts
// are in the configuration's code page.
class DesktopWindowSource {
public:
    struct Window {
        std::uint32_t id = 0;
        std::string caption;
        std::string windowClass;
        Rect rect;
        bool visible = true;
        bool operator==(const Window&) const = default;
    };

    virtual ~DesktopWindowSource() = default;

    // The top-level windows from the topmost down; empty when the desktop lists none.
    virtual std::vector<Window> windows() = 0;
    // Any window by its id, child windows too; nothing when it is gone.
    virtual std::optional<Window> describe(std::uint32_t id) = 0;
    // The top-level window that holds the window (itself when it is one); nothing when gone.
    virtual std::optional<std::uint32_t> topLevelOf(std::uint32_t id) = 0;
    // The process that owns the window, as the window says; 0 when unknown or not on this
    // machine.
    virtual std::int64_t processOf(std::uint32_t id) = 0;
};

} // namespace tarn
