/*
 * Turns a key message with a Windows virtual-key code into a Qt key press and release for the
 * focused control. deliver refuses what it cannot translate before it touches a widget, then
 * chooses the target, builds the typed text and sends both events directly, so they have been
 * handled when it returns. Nothing is kept between calls.
 */
#include "ui/VirtualKeyInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tarn {

std::optional<int> VirtualKeyInput::qtKey(std::int64_t vk) {
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
        return static_cast<int>(vk); // Qt::Key_0.. and Qt::Key_A.. are the same codes
    }
    // F1 to F12 are consecutive in both code sets: 0x74 is 4 past 0x70 and gives Qt::Key_F5.
    if (vk >= 0x70 && vk <= 0x7B) {
        return Qt::Key_F1 + static_cast<int>(vk - 0x70);
    }
    switch (vk) {
    case 0x08:
        return Qt::Key_Backspace;
    case 0x09:
        return Qt::Key_Tab;
    case 0x0D:
        return Qt::Key_Return;
    case 0x1B:
        return Qt::Key_Escape;
    case 0x20:
        return Qt::Key_Space;
    case 0x21:
        return Qt::Key_PageUp;
    case 0x22:
        return Qt::Key_PageDown;
    case 0x23:
        return Qt::Key_End;
    case 0x24:
        return Qt::Key_Home;
    case 0x25:
        return Qt::Key_Left;
    case 0x26:
        return Qt::Key_Up;
    case 0x27:
        return Qt::Key_Right;
    case 0x28:
        return Qt::Key_Down;
    case 0x2D:
        return Qt::Key_Insert;
    case 0x2E:
        return Qt::Key_Delete;
    default:
        return std::nullopt;
    }
}

bool VirtualKeyInput::deliver(QWidget* window, std::uint32_t message, std::int64_t wParam,
                              std::int64_t lParam) {
    const std::optional<int> key = qtKey(wParam);
    if (!isKeyMessage(message) || !key || window == nullptr) {
        return false;
    }
    // An open modal dialog blocks the windows behind it, so the key belongs to the dialog.
    QWidget* top = QApplication::activeModalWidget();
    if (top == nullptr) {
        top = window;
    }
    QWidget* target = top->focusWidget() ? top->focusWidget() : top;
    const Qt::KeyboardModifiers modifiers =
        (message == kSysKeyDown || (lParam & kAltBit)) ? Qt::AltModifier : Qt::NoModifier;
    QString text;
    if (*key >= Qt::Key_A && *key <= Qt::Key_Z) {
        // Shift is not reported, so letters are lower case: Qt::Key_C is 2 past Qt::Key_A and
        // gives "c".
        text = QChar(static_cast<char16_t>('a' + (*key - Qt::Key_A)));
    } else if (*key >= Qt::Key_0 && *key <= Qt::Key_9) {
        text = QChar(static_cast<char16_t>(*key));
    } else if (*key == Qt::Key_Space) {
        text = QStringLiteral(" ");
    }
    // Not spontaneous: Qt offers such a press to the shortcuts (mnemonics) first.
    QKeyEvent press(QEvent::KeyPress, *key, modifiers, text);
    QApplication::sendEvent(target, &press);
    // Looked up again because the press may have moved the focus, as Tab does; the release then
    // goes to the newly focused control.
    QWidget* still = top->focusWidget() ? top->focusWidget() : top;
    QKeyEvent release(QEvent::KeyRelease, *key, modifiers, text);
    QApplication::sendEvent(still, &release);
    return true;
}

} // namespace tarn
