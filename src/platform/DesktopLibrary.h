#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/DesktopEntry.h"

namespace tarn {

// What the POSIX backend leaves to the desktop's own library (GLib on Debian): reading desktop
// entries and the user's folders. Kept apart, like the desktop's windows, so that the core
// links no such library; the program that has one plugs it in.
class DesktopLibrary {
public:
    enum class UserFolder { Desktop, Documents };

    virtual ~DesktopLibrary() = default;

    // The entry that `contents` (the bytes of a ".desktop" file) describes; nothing when it is
    // no readable desktop entry.
    virtual std::optional<DesktopEntry> readDesktopEntry(std::string_view contents) = 0;
    // The user's folder as the desktop names it ("user-dirs.dirs"), without a trailing "/";
    // nothing when the desktop names none.
    virtual std::optional<std::string> userFolder(UserFolder which) = 0;
};

} // namespace tarn
