#pragma once

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/Platform.h"

namespace tarn::test {

// The first window of the link with this title, once it is there (a bounded wait for another
// process to get there); kNoWindow when it did not come.
inline WindowHandle waitForLinkWindow(Platform& platform, const std::string& title,
                                      std::chrono::seconds limit = std::chrono::seconds(30)) {
    for (auto deadline = std::chrono::steady_clock::now() + limit;
         std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
        for (const WindowInfo& w : platform.topLevelWindows()) {
            if (w.title == title) {
                return w.handle;
            }
        }
    }
    return kNoWindow;
}

// Waits (bounded) until a window with this title is there, or until it is gone; names the
// windows there when it waited in vain.
inline bool waitForLinkTitle(Platform& platform, const std::string& title, bool present) {
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
        bool found = false;
        for (const WindowInfo& w : platform.topLevelWindows()) {
            found |= w.title == title;
        }
        if (found == present) {
            return true;
        }
    }
    for (const WindowInfo& w : platform.topLevelWindows()) {
        ADD_FAILURE() << "window: " << w.title;
    }
    return false;
}

} // namespace tarn::test
