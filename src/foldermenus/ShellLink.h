#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarn {

// A Windows shortcut (".lnk") read from its binary form: the header, the target's item-ID
// list (skipped), the link information with the local or network path, the string data and
// the extra data blocks that name paths through environment variables. Texts come back as
// ANSI bytes; Unicode texts are converted, with "?" for characters the code page lacks.
//
// Every length and offset is checked against the bytes at hand: a damaged file gives nothing
// (or, when only its extra data is damaged, what came before), never a read outside the input.
class ShellLink {
public:
    // A shortcut larger than this is not one.
    static constexpr std::size_t kMaxFileSize = 1024 * 1024;

    // LinkFlags.
    static constexpr std::uint32_t kHasLinkTargetIdList = 1u << 0;
    static constexpr std::uint32_t kHasLinkInfo = 1u << 1;
    static constexpr std::uint32_t kHasName = 1u << 2;
    static constexpr std::uint32_t kHasRelativePath = 1u << 3;
    static constexpr std::uint32_t kHasWorkingDir = 1u << 4;
    static constexpr std::uint32_t kHasArguments = 1u << 5;
    static constexpr std::uint32_t kHasIconLocation = 1u << 6;
    static constexpr std::uint32_t kIsUnicode = 1u << 7;
    static constexpr std::uint32_t kForceNoLinkInfo = 1u << 8;
    static constexpr std::uint32_t kHasExpString = 1u << 9;
    static constexpr std::uint32_t kHasExpIcon = 1u << 14;

    static std::optional<ShellLink> parse(std::string_view bytes);

    std::uint32_t flags = 0;
    std::int32_t iconIndex = 0;
    std::uint32_t showCommand = 0;

    // Link information.
    std::string localBasePath;
    std::string netName;
    std::string commonPathSuffix;

    // String data.
    std::string name; // the description
    std::string relativePath;
    std::string workingDir;
    std::string arguments;
    std::string iconLocation;

    // Extra data.
    std::string environmentTarget;     // the target, with environment variables
    std::string iconEnvironmentTarget; // the icon location, with environment variables

    // The target's path: the local base path or the network share, then the common suffix;
    // failing those, the target through environment variables. Empty when none is known.
    std::string targetPath() const;
    // The icon location, or the one through environment variables.
    std::string iconPath() const;
};

} // namespace tarn
