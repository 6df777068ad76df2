#pragma once

#include <cstdint>
#include <optional>

class QWidget;

namespace tarn {

// Key presses that another process of the same user sends to one of our windows through the
// window link, as the window system would deliver them: a key-down message with a virtual-key
// code, with Alt when it is the system key-down message or bit 29 of its second parameter is
// set. The key goes to the control that has the keyboard focus in the window (or in the modal
// dialog that is open over it), as if typed; mnemonics and shortcuts work as for typed keys.
class VirtualKeyInput {
public:
    static constexpr std::uint32_t kKeyDown = 0x0100;
    static constexpr std::uint32_t kSysKeyDown = 0x0104;
    static constexpr std::int64_t kAltBit = std::int64_t{1} << 29;

    static bool isKeyMessage(std::uint32_t message) {
        return message == kKeyDown || message == kSysKeyDown;
    }
    // The Qt key of a virtual-key code, for the keys a dialog is driven with: letters, digits,
    // function keys, Tab, Enter, Escape, Space, Backspace, the arrows and the editing keys.
    static std::optional<int> qtKey(std::int64_t virtualKey);
    // Presses and releases the key in `window`. False for a message or key it does not know.
    static bool deliver(QWidget* window, std::uint32_t message, std::int64_t wParam,
                        std::int64_t lParam);
};

} // namespace tarn
