#include "ui/NativeKeyMap.h"

#include <QGuiApplication>
#include <QKeyEvent>

#ifdef TARN_HAVE_XKB
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>
#endif

#include "platform/VirtualKeys.h"
#include "shared/AnsiCodec.h"

namespace tarn {

namespace {

// Keysyms (X11 keysymdef values).
constexpr std::uint32_t kKeysymBackSpace = 0xff08;
constexpr std::uint32_t kKeysymKpSpace = 0xff80;
constexpr std::uint32_t kKeysymKp0 = 0xffb0;
constexpr std::uint32_t kKeysymKp9 = 0xffb9;
constexpr std::uint32_t kKeysymF1 = 0xffbe;
constexpr std::uint32_t kKeysymF24 = 0xffd5;
constexpr std::uint32_t kKeysymAltGr = 0xfe03; // ISO_Level3_Shift

struct KeysymKey {
    std::uint32_t keysym;
    std::uint8_t key;
};

constexpr KeysymKey kKeysymKeys[] = {
    {kKeysymBackSpace, vk::kBack},
    {0xff09, vk::kTab},      // Tab
    {0xfe20, vk::kTab},      // ISO_Left_Tab (Shift+Tab)
    {0xff0b, vk::kClear},    // Clear
    {0xff0d, vk::kReturn},   // Return
    {0xff13, vk::kPause},    // Pause
    {0xff6b, vk::kCancel},   // Break (Ctrl+Pause)
    {0xff14, vk::kScroll},   // Scroll_Lock
    {0xff1b, vk::kEscape},   // Escape
    {0xff50, vk::kHome},     // Home
    {0xff51, vk::kLeft},     // Left
    {0xff52, vk::kUp},       // Up
    {0xff53, vk::kRight},    // Right
    {0xff54, vk::kDown},     // Down
    {0xff55, vk::kPrior},    // Prior
    {0xff56, vk::kNext},     // Next
    {0xff57, vk::kEnd},      // End
    {0xff61, vk::kSnapshot}, // Print
    {0xff63, vk::kInsert},   // Insert
    {0xff67, vk::kApps},     // Menu
    {0xff7f, vk::kNumLock},  // Num_Lock
    {0xff8d, vk::kReturn},   // KP_Enter
    {0xff95, vk::kHome},     // KP_Home
    {0xff96, vk::kLeft},     // KP_Left
    {0xff97, vk::kUp},       // KP_Up
    {0xff98, vk::kRight},    // KP_Right
    {0xff99, vk::kDown},     // KP_Down
    {0xff9a, vk::kPrior},    // KP_Prior
    {0xff9b, vk::kNext},     // KP_Next
    {0xff9c, vk::kEnd},      // KP_End
    {0xff9d, vk::kClear},    // KP_Begin
    {0xff9e, vk::kInsert},   // KP_Insert
    {0xff9f, vk::kDelete},   // KP_Delete
    {0xffaa, vk::kMultiply}, // KP_Multiply
    {0xffab, vk::kAdd},      // KP_Add
    {0xffad, vk::kSubtract}, // KP_Subtract
    {0xffae, vk::kDecimal},  // KP_Decimal
    {0xffaf, vk::kDivide},   // KP_Divide
    {0xffe1, vk::kShift},    // Shift_L
    {0xffe2, vk::kShift},    // Shift_R
    {0xffe3, vk::kControl},  // Control_L
    {0xffe4, vk::kControl},  // Control_R
    {0xffe5, vk::kCapital},  // Caps_Lock
    {0xffe7, vk::kLeftWin},  // Meta_L
    {0xffe8, vk::kRightWin}, // Meta_R
    {0xffe9, vk::kMenu},     // Alt_L
    {0xffea, vk::kMenu},     // Alt_R
    {0xfe03, vk::kMenu},     // ISO_Level3_Shift (AltGr)
    {0xffeb, vk::kLeftWin},  // Super_L
    {0xffec, vk::kRightWin}, // Super_R
    {0xffff, vk::kDelete},   // Delete
    {0x0020, vk::kSpace},    // space
};

// Keys Qt and the window system both name, one to one; the link's typed keys use them the
// other way round.
constexpr std::pair<int, std::uint8_t> kTwoWayKeys[] = {
    {Qt::Key_Backspace, vk::kBack}, {Qt::Key_Tab, vk::kTab},       {Qt::Key_Return, vk::kReturn},
    {Qt::Key_Escape, vk::kEscape},  {Qt::Key_Space, vk::kSpace},   {Qt::Key_PageUp, vk::kPrior},
    {Qt::Key_PageDown, vk::kNext},  {Qt::Key_End, vk::kEnd},       {Qt::Key_Home, vk::kHome},
    {Qt::Key_Left, vk::kLeft},      {Qt::Key_Up, vk::kUp},         {Qt::Key_Right, vk::kRight},
    {Qt::Key_Down, vk::kDown},      {Qt::Key_Insert, vk::kInsert}, {Qt::Key_Delete, vk::kDelete},
};

// Keys only recorded: a second Qt name of a key above, the modifiers and locks.
constexpr std::pair<int, std::uint8_t> kOneWayKeys[] = {
    {Qt::Key_Backtab, vk::kTab},      {Qt::Key_Enter, vk::kReturn},
    {Qt::Key_Clear, vk::kClear},      {Qt::Key_Shift, vk::kShift},
    {Qt::Key_Control, vk::kControl},  {Qt::Key_Alt, vk::kMenu},
    {Qt::Key_Pause, vk::kPause},      {Qt::Key_Cancel, vk::kCancel},
    {Qt::Key_CapsLock, vk::kCapital}, {Qt::Key_Print, vk::kSnapshot},
    {Qt::Key_Meta, vk::kLeftWin},     {Qt::Key_Super_L, vk::kLeftWin},
    {Qt::Key_Super_R, vk::kRightWin}, {Qt::Key_Menu, vk::kApps},
    {Qt::Key_NumLock, vk::kNumLock},  {Qt::Key_ScrollLock, vk::kScroll},
};

bool isKeypadKeysym(std::uint32_t keysym) {
    return keysym >= kKeysymKpSpace && keysym <= kKeysymKp9;
}

// Evdev key codes plus 8, the X server's numbering on Linux.
struct PlaceKey {
    std::uint8_t keycode;
    std::uint8_t key;
};

constexpr PlaceKey kPlaceKeys[] = {
    {10, '1'},
    {11, '2'},
    {12, '3'},
    {13, '4'},
    {14, '5'},
    {15, '6'},
    {16, '7'},
    {17, '8'},
    {18, '9'},
    {19, '0'},
    {20, vk::kOemMinus},
    {21, vk::kOemPlus},
    {34, vk::kOemOpenBracket},
    {35, vk::kOemCloseBracket},
    {47, vk::kOemSemicolon},
    {48, vk::kOemQuote},
    {49, vk::kOemBacktick},
    {51, vk::kOemBackslash},
    {59, vk::kOemComma},
    {60, vk::kOemPeriod},
    {61, vk::kOemSlash},
    {65, vk::kSpace},
    {94, vk::kOem102},
};

std::optional<std::uint8_t> letterOrDigit(std::uint32_t keysym) {
    if (keysym >= 'a' && keysym <= 'z') {
        return static_cast<std::uint8_t>(keysym - 'a' + 'A');
    }
    if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= '0' && keysym <= '9')) {
        return static_cast<std::uint8_t>(keysym);
    }
    return std::nullopt;
}

#ifdef TARN_HAVE_XKB
// The code page's byte for a character, or '\0'.
char ansiOf(char32_t c) {
    if (c < 0x20 || c == 0x7f) {
        return '\0';
    }
    char utf8[5] = {};
    if (c < 0x80) {
        return static_cast<char>(c);
    }
    if (c < 0x800) {
        utf8[0] = static_cast<char>(0xC0 | (c >> 6));
        utf8[1] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        utf8[0] = static_cast<char>(0xE0 | (c >> 12));
        utf8[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8[2] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        return '\0';
    }
    const std::optional<std::string> ansi = utf8ToAnsiExactly(utf8);
    return ansi && ansi->size() == 1 ? (*ansi)[0] : '\0';
}
#endif

} // namespace

std::optional<std::uint8_t> NativeKeyMap::virtualKeyOfKeysym(std::uint32_t keysym) {
    if (const std::optional<std::uint8_t> key = letterOrDigit(keysym)) {
        return key;
    }
    if (keysym >= kKeysymF1 && keysym <= kKeysymF24) {
        return static_cast<std::uint8_t>(vk::kF1 + (keysym - kKeysymF1));
    }
    if (keysym >= kKeysymKp0 && keysym <= kKeysymKp9) {
        return static_cast<std::uint8_t>(vk::kNumpad0 + (keysym - kKeysymKp0));
    }
    for (const KeysymKey& k : kKeysymKeys) {
        if (k.keysym == keysym) {
            return k.key;
        }
    }
    return std::nullopt;
}

std::optional<std::uint8_t> NativeKeyMap::virtualKeyOfPlace(std::uint32_t keycode) {
    for (const PlaceKey& p : kPlaceKeys) {
        if (p.keycode == keycode) {
            return p.key;
        }
    }
    return std::nullopt;
}

std::optional<std::uint8_t> NativeKeyMap::virtualKeyOfQtKey(int key, bool keypad) {
    if (keypad) {
        switch (key) {
        case Qt::Key_Plus:
            return vk::kAdd;
        case Qt::Key_Minus:
            return vk::kSubtract;
        case Qt::Key_Asterisk:
            return vk::kMultiply;
        case Qt::Key_Slash:
            return vk::kDivide;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return vk::kDecimal;
        default:
            if (key >= Qt::Key_0 && key <= Qt::Key_9) {
                return static_cast<std::uint8_t>(vk::kNumpad0 + (key - Qt::Key_0));
            }
            break;
        }
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<std::uint8_t>(key); // the same codes
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return static_cast<std::uint8_t>(vk::kF1 + (key - Qt::Key_F1));
    }
    for (const auto& [qt, code] : kTwoWayKeys) {
        if (qt == key) {
            return code;
        }
    }
    for (const auto& [qt, code] : kOneWayKeys) {
        if (qt == key) {
            return code;
        }
    }
    // Punctuation: Qt names the key by the character typed; the US layout has its key.
    static const KeyLayoutTable us = KeyLayoutTable::usEnglish();
    if (key > 0x20 && key < 0x7f) {
        for (int code = 1; code < 256; ++code) {
            const auto k = static_cast<std::uint8_t>(code);
            if (us.character(k, false) == static_cast<char>(key) ||
                us.character(k, true) == static_cast<char>(key)) {
                // The keypad's characters come with the keypad modifier, handled above.
                if (code < vk::kNumpad0 || code > vk::kDivide) {
                    return k;
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<int> NativeKeyMap::qtKeyOfVirtualKey(std::uint8_t key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        return static_cast<int>(key); // Qt::Key_A.. and Qt::Key_0.. are the same codes
    }
    if (key >= vk::kF1 && key <= vk::kF24) {
        return Qt::Key_F1 + (key - vk::kF1);
    }
    for (const auto& [qt, code] : kTwoWayKeys) {
        if (code == key) {
            return qt;
        }
    }
    return std::nullopt;
}

NativeKeyMap::NativeKeyMap() : layout_(KeyLayoutTable::usEnglish()) {}

NativeKeyMap NativeKeyMap::current() {
    NativeKeyMap map;
#ifdef TARN_HAVE_XKB
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr ||
        !xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
        return map;
    }
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap = device < 0 || context == nullptr
                             ? nullptr
                             : xkb_x11_keymap_new_from_device(context, connection, device,
                                                              XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_state* current =
        keymap != nullptr ? xkb_x11_state_new_from_device(keymap, connection, device) : nullptr;
    xkb_state* plain = keymap != nullptr ? xkb_state_new(keymap) : nullptr;
    xkb_state* shifted = keymap != nullptr ? xkb_state_new(keymap) : nullptr;
    if (current != nullptr && plain != nullptr && shifted != nullptr) {
        const xkb_layout_index_t group =
            xkb_state_serialize_layout(current, XKB_STATE_LAYOUT_EFFECTIVE);
        const xkb_mod_index_t shift = xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
        xkb_state_update_mask(plain, 0, 0, 0, 0, 0, group);
        xkb_state_update_mask(shifted, shift == XKB_MOD_INVALID ? 0 : (1u << shift), 0, 0, 0, 0,
                              group);
        map.fromServer_ = true;
        map.layout_ = KeyLayoutTable();
        for (xkb_keycode_t code = 8; code < 256; ++code) {
            const xkb_keysym_t sym = xkb_state_key_get_one_sym(plain, code);
            std::optional<std::uint8_t> key = letterOrDigit(sym);
            if (!key) {
                key = virtualKeyOfPlace(code);
            }
            if (!key) {
                key = virtualKeyOfKeysym(sym);
            }
            if (!key) {
                continue;
            }
            map.keycodes_[code] = *key;
            const xkb_keysym_t shiftedSym = xkb_state_key_get_one_sym(shifted, code);
            if (isKeypadKeysym(shiftedSym) && !isKeypadKeysym(sym)) {
                // A pad key whose lock is off: Shift gives what it types with the lock on,
                // under the code it then has.
                if (const std::optional<std::uint8_t> pad = virtualKeyOfKeysym(shiftedSym)) {
                    map.layout_.set(*pad, ansiOf(xkb_keysym_to_utf32(shiftedSym)), '\0');
                }
                continue;
            }
            map.layout_.set(*key, ansiOf(xkb_keysym_to_utf32(sym)),
                            ansiOf(xkb_keysym_to_utf32(shiftedSym)));
        }
    }
    xkb_state_unref(shifted);
    xkb_state_unref(plain);
    xkb_state_unref(current);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
#endif
    return map;
}

std::vector<NativeKeyMap::Key> NativeKeyMap::translate(const QKeyEvent& event) const {
    const bool press = event.type() == QEvent::KeyPress;
    if (!press && event.type() != QEvent::KeyRelease) {
        return {};
    }
    if (event.key() == Qt::Key_AltGr || event.nativeVirtualKey() == kKeysymAltGr) {
        if (press) {
            return {{vk::kKeyDown, vk::kControl}, {vk::kKeyDown, vk::kMenu}};
        }
        return {{vk::kKeyUp, vk::kMenu}, {vk::kKeyUp, vk::kControl}};
    }
    std::optional<std::uint8_t> key;
    const std::uint32_t keycode = event.nativeScanCode();
    const std::uint32_t keysym = event.nativeVirtualKey();
    if (fromServer_ && keycode > 0 && keycode < 256) {
        // The pad follows its lock: digits with it, the editing keys without.
        if (isKeypadKeysym(keysym)) {
            key = virtualKeyOfKeysym(keysym);
        }
        if (!key && keycodes_[keycode] != 0) {
            key = keycodes_[keycode];
        }
    }
    if (!key && keysym != 0 && event.nativeScanCode() != 0) {
        key = virtualKeyOfKeysym(keysym);
    }
    if (!key) {
        key = virtualKeyOfQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
    }
    if (!key) {
        return {};
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (*key == vk::kPause && modifiers.testFlag(Qt::ControlModifier)) {
        key = vk::kCancel; // Ctrl+Break
    }
    // As the window system reports them: the system key messages for Alt and what is typed
    // with it, unless Ctrl is held too.
    const bool alt = *key == vk::kMenu || modifiers.testFlag(Qt::AltModifier);
    const bool system = alt && !modifiers.testFlag(Qt::ControlModifier);
    const std::uint32_t message =
        press ? (system ? vk::kSysKeyDown : vk::kKeyDown) : (system ? vk::kSysKeyUp : vk::kKeyUp);
    return {Key{message, *key}};
}

} // namespace tarn
