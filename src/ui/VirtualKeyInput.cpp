/*
 * Turns a key-down message with a virtual-key code into a Qt press and release, both sent
 * synchronously to the focused widget.
 */
#include "ui/VirtualKeyInput.h"

#include "ui/NativeKeyMap.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tarn {

std::optional<int> VirtualKeyInput::qtKey(std::int64_t vk) {
    constexpr std::int64_t kF12 = 0x7B;
    constexpr std::int64_t kF24 = 0x87;
    // The bounds keep the cast to eight bits below lossless; codes 0x7C to 0x87, just above F12,
    // yield no key.
    if (vk <= 0 || vk > 0xFF || (vk > kF12 && vk <= kF24)) {
        return std::nullopt;
    }
    return NativeKeyMap::qtKeyOfVirtualKey(static_cast<std::uint8_t>(vk));
}

bool VirtualKeyInput::deliver(QWidget* window, std::uint32_t message, std::int64_t wParam,
                              std::int64_t lParam) {
    const std::optional<int> key = qtKey(wParam);
    if (!isKeyMessage(message) || !key || window == nullptr) {
        return false;
    }
    // An open modal dialog takes the key in place of `window`.
    QWidget* top = QApplication::activeModalWidget();
    if (top == nullptr) {
        top = window;
    }
    QWidget* target = top->focusWidget() ? top->focusWidget() : top;
    const Qt::KeyboardModifiers modifiers =
        (message == kSysKeyDown || (lParam & kAltBit)) ? Qt::AltModifier : Qt::NoModifier;
    QString text;
    if (*key >= Qt::Key_A && *key <= Qt::Key_Z) {
        // Letters come out in lower case: Key_C gives 'a' + 2, which is 'c'.
        text = QChar(static_cast<char16_t>('a' + (*key - Qt::Key_A)));
    } else if (*key >= Qt::Key_0 && *key <= Qt::Key_9) {
        text = QChar(static_cast<char16_t>(*key));
    } else if (*key == Qt::Key_Space) {
        text = QStringLiteral(" ");
    }
    // Not spontaneous: Qt offers such a press to the shortcuts (mnemonics) first.
    QKeyEvent press(QEvent::KeyPress, *key, modifiers, text);
    QApplication::sendEvent(target, &press);
    // The press may have moved the focus, as Tab does, so the release goes to the widget that has
    // it now.
    QWidget* still = top->focusWidget() ? top->focusWidget() : top;
    QKeyEvent release(QEvent::KeyRelease, *key, modifiers, text);
    QApplication::sendEvent(still, &release);
    return true;
}

} // namespace tarn
