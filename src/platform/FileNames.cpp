/*
 * Converts names between the file system's encoding and the configuration's code page. On a
 * code-page system both directions copy the bytes unchanged; otherwise they convert from or to
 * UTF-8.
 */
#include "platform/FileNames.h"

#include "platform/Platform.h"
#include "shared/AnsiCodec.h"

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

} // namespace tarn
