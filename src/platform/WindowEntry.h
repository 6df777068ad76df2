#pragma once

#include "platform/Platform.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarn {

// What other processes learn of a window taking part: the text of its file in the runtime
// folder.
struct WindowEntry {
    WindowHandle handle = kNoWindow;
    std::int64_t pid = 0; // the owning process; also the high bits of the handle
    std::string windowClass;
    std::string title;
    Rect rect;
    bool visible = true;
    std::int64_t created = 0; // registration time, nanoseconds since the epoch: the listing order
    bool operator==(const WindowEntry&) const = default;
};

// Class and title are cut to this many bytes when written. A file is at most both texts with
// every byte escaped to three, plus the other lines; a larger one is not read.
inline constexpr std::size_t kMaxEntryTextLength = 4096;
inline constexpr std::size_t kMaxEntryFileSize = 2 * 3 * kMaxEntryTextLength + 1024;

// The process id a handle carries; handles are (pid << 24) | serial.
inline constexpr int kWindowSerialBits = 24;
inline std::int64_t pidOfHandle(WindowHandle handle) {
    return static_cast<std::int64_t>(handle >> kWindowSerialBits);
}

// One "key=value" line each. Bytes that would break a line (controls, DEL) and "%" are written
// as %XX, so any title survives.
std::string formatWindowEntry(const WindowEntry& entry);
// nullopt for a malformed text, or one whose pid and handle disagree.
std::optional<WindowEntry> parseWindowEntry(std::string_view text);

} // namespace tarn
