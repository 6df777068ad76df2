#include "platform/UtilityWindow.h"

namespace tarn {

WindowHandle findUtilityWindow(Platform& platform, const std::string& mainWindowTitle) {
    if (!mainWindowTitle.empty()) {
        if (const WindowHandle own = platform.findWindow(kMainWindowClass, mainWindowTitle);
            own != kNoWindow) {
            return own;
        }
    }
    return platform.findWindow(kMainWindowClass, std::nullopt);
}

} // namespace tarn
