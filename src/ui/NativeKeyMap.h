#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/KeyLayoutTable.h"

class QKeyEvent;

namespace tarn {

// Qt's key events as the key recorder takes them: a key message and a virtual-key code. On
// X11 the code follows from the event's native data, the X key code (the key's place) and the
// keysym (what it typed), read against the server's keyboard map, which also gives the layout's
// characters. Without native data (another platform, synthetic events) the Qt key decides and
// the layout is a US one.
class NativeKeyMap {
public:
    struct Key {
        std::uint32_t message = 0;
        std::uint8_t virtualKey = 0;
        bool operator==(const Key&) const = default;
    };

    // The keyboard of the display the application runs on, as it is now.
    static NativeKeyMap current();
    // A map without the server's keyboard: Qt keys only, US layout.
    NativeKeyMap();

    // The keys of one event, in their order: none for an event that is no key press or
    // release or a key without a code; two for AltGr, which the window system reports as Ctrl
    // with Alt, so that what it types is sent the same way.
    std::vector<Key> translate(const QKeyEvent& event) const;
    const KeyLayoutTable& layout() const { return layout_; }
    bool fromServer() const { return fromServer_; }

    // Virtual-key codes of keysyms that name their key whatever the layout: letters, function,
    // editing and modifier keys, the numeric pad.
    static std::optional<std::uint8_t> virtualKeyOfKeysym(std::uint32_t keysym);
    // Virtual-key codes of X key codes (evdev order) that Windows names by the key's place: the
    // digit row and the punctuation keys.
    static std::optional<std::uint8_t> virtualKeyOfPlace(std::uint32_t keycode);
    // Virtual-key codes of Qt keys, for events without native data.
    static std::optional<std::uint8_t> virtualKeyOfQtKey(int key, bool keypad);
    // The other way, for the keys both name alike: letters, digits, function keys, Tab, Enter,
    // Escape, Space, Backspace, the arrows and the editing keys.
    static std::optional<int> qtKeyOfVirtualKey(std::uint8_t key);

private:
    bool fromServer_ = false;
    std::array<std::uint8_t, 256> keycodes_{}; // X key code -> virtual-key code, 0 for none
    KeyLayoutTable layout_;
};

} // namespace tarn
