#pragma once

#include <cstdint>

// Keyboard events as the recorder sees them: the window system's key messages and virtual-key
// codes, whatever the platform that captured them.
namespace tarn::vk {

inline constexpr std::uint32_t kKeyDown = 0x0100;
inline constexpr std::uint32_t kKeyUp = 0x0101;
inline constexpr std::uint32_t kSysKeyDown = 0x0104;
inline constexpr std::uint32_t kSysKeyUp = 0x0105;

inline constexpr bool isDown(std::uint32_t message) {
    return message == kKeyDown || message == kSysKeyDown;
}
inline constexpr bool isUp(std::uint32_t message) {
    return message == kKeyUp || message == kSysKeyUp;
}

inline constexpr std::uint8_t kCancel = 3; // Ctrl+Break
inline constexpr std::uint8_t kBack = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kClear = 12;
inline constexpr std::uint8_t kReturn = 13;
inline constexpr std::uint8_t kShift = 16;
inline constexpr std::uint8_t kControl = 17;
inline constexpr std::uint8_t kMenu = 18; // Alt
inline constexpr std::uint8_t kPause = 19;
inline constexpr std::uint8_t kCapital = 20;
inline constexpr std::uint8_t kEscape = 27;
inline constexpr std::uint8_t kSpace = 32;
inline constexpr std::uint8_t kPrior = 33;
inline constexpr std::uint8_t kNext = 34;
inline constexpr std::uint8_t kEnd = 35;
inline constexpr std::uint8_t kHome = 36;
inline constexpr std::uint8_t kLeft = 37;
inline constexpr std::uint8_t kUp = 38;
inline constexpr std::uint8_t kRight = 39;
inline constexpr std::uint8_t kDown = 40;
inline constexpr std::uint8_t kSnapshot = 44;
inline constexpr std::uint8_t kInsert = 45;
inline constexpr std::uint8_t kDelete = 46;
inline constexpr std::uint8_t kLeftWin = 91;
inline constexpr std::uint8_t kRightWin = 92;
inline constexpr std::uint8_t kApps = 93;
inline constexpr std::uint8_t kNumpad0 = 96;
inline constexpr std::uint8_t kMultiply = 106;
inline constexpr std::uint8_t kAdd = 107;
inline constexpr std::uint8_t kSubtract = 109;
inline constexpr std::uint8_t kDecimal = 110;
inline constexpr std::uint8_t kDivide = 111;
inline constexpr std::uint8_t kF1 = 112;
inline constexpr std::uint8_t kF24 = 135;
inline constexpr std::uint8_t kNumLock = 144;
inline constexpr std::uint8_t kScroll = 145;
// The punctuation keys, named after what they type on a US keyboard.
inline constexpr std::uint8_t kOemSemicolon = 186;
inline constexpr std::uint8_t kOemPlus = 187;
inline constexpr std::uint8_t kOemComma = 188;
inline constexpr std::uint8_t kOemMinus = 189;
inline constexpr std::uint8_t kOemPeriod = 190;
inline constexpr std::uint8_t kOemSlash = 191;
inline constexpr std::uint8_t kOemBacktick = 192;
inline constexpr std::uint8_t kOemOpenBracket = 219;
inline constexpr std::uint8_t kOemBackslash = 220;
inline constexpr std::uint8_t kOemCloseBracket = 221;
inline constexpr std::uint8_t kOemQuote = 222;
inline constexpr std::uint8_t kOem102 = 226; // the extra key beside the left Shift

} // namespace tarn::vk
