#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarn {

// The 60-byte Win32 LOGFONT layout as stored in the configuration. The face name is a fixed
// array that may lack its NUL; its raw bytes are kept so an untouched font writes back as read.
struct LogFont {
    static constexpr std::size_t kSize = 60;
    static constexpr std::size_t kFaceNameSize = 32;

    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::array<std::uint8_t, kFaceNameSize> faceNameBytes{};

    // Bounded read of the face name.
    std::string faceName() const;
    // Cut to 31 characters; the rest of the array is cleared.
    void setFaceName(const std::string& name);

    static LogFont fromBytes(const std::uint8_t* p);
    void toBytes(std::uint8_t* p) const;

    bool operator==(const LogFont&) const = default;
};

} // namespace tarn
