/*
 * Converts LogFont to and from its 60 stored bytes and reads or sets the face name inside them.
 * Numbers go through the little-endian helpers, and fromBytes followed by toBytes gives back the
 * same bytes.
 */
#include "config/LogFont.h"

#include <cstring>

#include "shared/ByteOrder.h"

namespace tarn {

std::string LogFont::faceName() const {
    const char* p = reinterpret_cast<const char*>(faceNameBytes.data());
    return std::string(p, strnlen(p, kFaceNameSize));
}

// The array is cleared first so that no tail of a longer old name stays behind and makes equal
// names compare unequal. A 40-character name is copied as 31, which leaves the last byte as NUL.
void LogFont::setFaceName(const std::string& name) {
    faceNameBytes.fill(0);
    std::size_t n = std::min(name.size(), kFaceNameSize - 1);
    // Without a NUL in the name, find returns npos, the largest size, and n stays as it was.
    n = std::min(n, name.find('\0'));
    std::memcpy(faceNameBytes.data(), name.data(), n);
}

// Needs 60 readable bytes: five words, eight single bytes, then the name from 28.
LogFont LogFont::fromBytes(const std::uint8_t* p) {
    LogFont f;
    f.height = static_cast<std::int32_t>(loadLe32(p));
    f.width = static_cast<std::int32_t>(loadLe32(p + 4));
    f.escapement = static_cast<std::int32_t>(loadLe32(p + 8));
    f.orientation = static_cast<std::int32_t>(loadLe32(p + 12));
    f.weight = static_cast<std::int32_t>(loadLe32(p + 16));
    f.italic = p[20];
    f.underline = p[21];
    f.strikeOut = p[22];
    f.charSet = p[23];
    f.outPrecision = p[24];
    f.clipPrecision = p[25];
    f.quality = p[26];
    f.pitchAndFamily = p[27];
    std::memcpy(f.faceNameBytes.data(), p + 28, kFaceNameSize);
    return f;
}

void LogFont::toBytes(std::uint8_t* p) const {
    storeLe32(p, static_cast<std::uint32_t>(height));
    storeLe32(p + 4, static_cast<std::uint32_t>(width));
    storeLe32(p + 8, static_cast<std::uint32_t>(escapement));
    storeLe32(p + 12, static_cast<std::uint32_t>(orientation));
    storeLe32(p + 16, static_cast<std::uint32_t>(weight));
    p[20] = italic;
    p[21] = underline;
    p[22] = strikeOut;
    p[23] = charSet;
    p[24] = outPrecision;
    p[25] = clipPrecision;
    p[26] = quality;
    p[27] = pitchAndFamily;
    std::memcpy(p + 28, faceNameBytes.data(), kFaceNameSize);
}

} // namespace tarn
