#pragma once

#include <string>

#include "platform/Platform.h"

namespace tarn {

// The main window of the utility to address when several may run: the one with the title
// (the one that uses the edited configuration) first, else the first main window of any title;
// kNoWindow when no utility runs.
WindowHandle findUtilityWindow(Platform& platform, const std::string& mainWindowTitle);

} // namespace tarn
