#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/Platform.h"
#include "platform/VirtualKeys.h"

// What the end-to-end tests send the editor's windows through the link, as another program
// sends a dialog: the command message that presses OK or Cancel, and keys by their virtual-key
// codes (a key with Alt as the system key-down message with bit 29 set).
namespace tarn::test::peer {

inline constexpr std::uint32_t kCommandMessage = 0x0111;
inline constexpr std::int64_t kOk = 1;
inline constexpr std::int64_t kCancel = 2;

inline constexpr std::uint32_t kKeyDown = vk::kKeyDown;
inline constexpr std::uint32_t kSysKeyDown = vk::kSysKeyDown;
inline constexpr std::int64_t kAltBit = std::int64_t{1} << 29;

inline constexpr std::int64_t kTab = vk::kTab;
inline constexpr std::int64_t kReturn = vk::kReturn;
inline constexpr std::int64_t kEscape = vk::kEscape;
inline constexpr std::int64_t kSpace = vk::kSpace;
inline constexpr std::int64_t kEnd = vk::kEnd;
inline constexpr std::int64_t kHome = vk::kHome;
inline constexpr std::int64_t kDown = vk::kDown;
inline constexpr std::int64_t kDelete = vk::kDelete;

// A key typed into the window, and one typed with Alt, each sent and answered.
inline auto keyTo(Platform& platform, WindowHandle window) {
    return [&platform, window](std::int64_t k) {
        ASSERT_TRUE(platform.sendMessage(window, kKeyDown, k, 0));
    };
}
inline auto altKeyTo(Platform& platform, WindowHandle window) {
    return [&platform, window](char k) {
        ASSERT_TRUE(platform.sendMessage(window, kSysKeyDown, k, kAltBit));
    };
}

} // namespace tarn::test::peer
