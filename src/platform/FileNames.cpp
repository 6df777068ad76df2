#include "platform/FileNames.h"

#include "platform/Platform.h"
#include "shared/AnsiCodec.h"
#include "shared/UserInterface.h"

namespace tarn {

std::optional<std::string> fileNameToAnsi(Platform& platform, std::string_view name) {
    if (platform.fileNameEncoding() == FileNameEncoding::CodePage) {
        return std::string(name);
    }
    return utf8ToAnsiExactly(name);
}

std::string ansiToFileName(Platform& platform, std::string_view ansi) {
    if (platform.fileNameEncoding() == FileNameEncoding::CodePage) {
        return std::string(ansi);
    }
    return ansiToUtf8(ansi);
}

std::optional<std::string> chosenPathForConfiguration(Platform* platform, UserInterface& ui,
                                                      const std::optional<std::string>& chosen) {
    if (!chosen || platform == nullptr) {
        return chosen;
    }
    std::optional<std::string> stored = fileNameToAnsi(*platform, *chosen);
    if (!stored) {
        ui.showPathMessage(kPathNotHeldMessage, *chosen);
    }
    return stored;
}

std::string chooserStartPath(Platform* platform, std::string_view stored) {
    return platform == nullptr ? std::string(stored) : ansiToFileName(*platform, stored);
}

} // namespace tarn
