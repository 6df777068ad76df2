/*
 * Decodes a shortcut's bytes in one forward pass. ShellLink::parse checks the header, then carries
 * a single offset past the ID list, the link information and the strings to the extra data. A
 * section starts where the one before it ended, so their order is fixed, and a wrong length before
 * the extra data fails the whole parse. Reads go through Bytes, and nested structures are cut out
 * with slice, so the offsets stored in them count from their own start and cannot reach past their
 * own end. targetPath and iconPath later choose among the collected texts.
 */
#include "foldermenus/ShellLink.h"

#include "shared/AnsiCodec.h"

#include <array>
#include <utility>

namespace tarn {

namespace {

constexpr std::uint32_t kHeaderSize = 0x4C;
constexpr std::array<std::uint8_t, 16> kLinkClsid = {
    0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// LinkInfoFlags.
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 1u << 0;
constexpr std::uint32_t kCommonNetworkRelativeLinkAndPathSuffix = 1u << 1;

// The longer header adds two 4-byte offsets, at 0x1C and 0x20, that lead to Unicode texts: 0x1C +
// 2 * 4 = 0x24.
constexpr std::uint32_t kLinkInfoHeaderWithoutUnicode = 0x1C;
constexpr std::uint32_t kLinkInfoHeaderWithUnicode = 0x24;
constexpr std::uint32_t kNetworkLinkMinimumSize = 0x14;

constexpr std::uint32_t kEnvironmentVariableBlock = 0xA0000001;
constexpr std::uint32_t kIconEnvironmentBlock = 0xA0000007;
// The sum of the parts environmentText reads: 4 bytes of size, 4 of signature, 260 of ANSI text
// and 520 of Unicode text make 788, which is 0x314.
constexpr std::uint32_t kEnvironmentBlockSize = 0x314;
constexpr std::size_t kEnvironmentAnsiSize = 260;
constexpr std::size_t kEnvironmentUnicodeSize = 520;

// A window on the input in which every read is checked; reads outside give nothing.
class Bytes {
public:
    // Keeps a view, not a copy, so the input must outlive the window and its slices. The string
    // readers return copies, which is why a finished ShellLink no longer needs the input.
    explicit Bytes(std::string_view data) : data_(data) {}

    std::size_t size() const { return data_.size(); }

    // Compares count with what is left after offset instead of adding the two, since a sum of
    // large values from the file could wrap around and pass.
    bool has(std::size_t offset, std::size_t count) const {
        return offset <= data_.size() && count <= data_.size() - offset;
    }
    std::optional<std::uint16_t> u16(std::size_t offset) const {
        if (!has(offset, 2)) {
            return std::nullopt;
        }
        return static_cast<std::uint16_t>(byte(offset) | (byte(offset + 1) << 8));
    }
    std::optional<std::uint32_t> u32(std::size_t offset) const {
        if (!has(offset, 4)) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(byte(offset)) |
               (static_cast<std::uint32_t>(byte(offset + 1)) << 8) |
               (static_cast<std::uint32_t>(byte(offset + 2)) << 16) |
               (static_cast<std::uint32_t>(byte(offset + 3)) << 24);
    }
    // A range that does not fit gives an empty window, in which later reads find nothing, so a
    // caller may slice first and test the reads afterwards.
    Bytes slice(std::size_t offset, std::size_t count) const {
        return has(offset, count) ? Bytes(data_.substr(offset, count)) : Bytes({});
    }
    std::string_view view(std::size_t offset, std::size_t count) const {
        return has(offset, count) ? data_.substr(offset, count) : std::string_view();
    }
    // A NUL-terminated single-byte string starting at offset; nothing when no NUL follows.
    std::optional<std::string> ansiz(std::size_t offset) const {
        if (offset >= data_.size()) {
            return std::nullopt;
        }
        const std::size_t end = data_.find('\0', offset);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        return std::string(data_.substr(offset, end - offset));
    }
    // A NUL-terminated UTF-16LE string starting at offset, as ANSI; nothing when no NUL
    // follows.
    std::optional<std::string> unicodez(std::size_t offset) const {
        // Moves by whole 2-byte units from offset, so two zero bytes that belong to different
        // units do not end the text: in 41 00 00 01 the middle zeros are skipped over. has() ends
        // the loop when no full unit is left.
        for (std::size_t end = offset; has(end, 2); end += 2) {
            if (byte(end) == 0 && byte(end + 1) == 0) {
                return utf16ToAnsi(data_.substr(offset, end - offset));
            }
        }
        return std::nullopt;
    }

    // Goes through UTF-8 because utf8ToAnsi does the code-page step. NUL units are converted like
    // other characters, so cutting at a NUL is left to the callers.
    static std::string utf16ToAnsi(std::string_view units) {
        std::string utf8;
        auto unit = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(units[i])) |
                   (static_cast<std::uint32_t>(static_cast<unsigned char>(units[i + 1])) << 8);
        };
        // An odd last byte is dropped, as it cannot form a unit.
        for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
            std::uint32_t cp = unit(i);
            // A high half is joined with the low half after it, and the extra step of 2 keeps that
            // low half from being read again. For D83D DE00 this gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < units.size()) {
                const std::uint32_t low = unit(i + 2);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    i += 2;
                }
            }
            if (cp >= 0xD800 && cp <= 0xDFFF) {
                cp = '?'; // an unpaired half
            }
            appendUtf8(utf8, cp);
        }
        return utf8ToAnsi(utf8);
    }

private:
    std::uint32_t byte(std::size_t offset) const {
        return static_cast<unsigned char>(data_[offset]);
    }

    // Picks the length by the size of the code point, with six bits in each byte after the first:
    // 0xE9 becomes C3 A9. Halves of surrogate pairs must be replaced before the call, as they are
    // not tested here.
    static void appendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    std::string_view data_;
};

// Reads the share's name from the network part of the link information; offset counts from the
// start of info. link is changed only on success.
bool readNetworkLink(const Bytes& info, std::uint32_t offset, ShellLink& link) {
    const std::optional<std::uint32_t> size = info.u32(offset);
    if (!size || *size < kNetworkLinkMinimumSize || !info.has(offset, *size)) {
        return false;
    }
    const Bytes network = info.slice(offset, *size);
    const std::optional<std::uint32_t> netNameOffset = network.u32(8);
    if (!netNameOffset) {
        return false;
    }
    std::optional<std::string> netName;
    // A name that starts beyond the 0x14 fixed bytes leaves room for the optional offsets, so only
    // then is the field at 0x14 read as one. A name at exactly 0x14 would have its own first
    // characters taken for an offset.
    if (*netNameOffset > kNetworkLinkMinimumSize) {
        // The Unicode offsets follow the fixed part.
        if (const std::optional<std::uint32_t> unicodeOffset = network.u32(0x14);
            unicodeOffset && *unicodeOffset != 0) {
            netName = network.unicodez(*unicodeOffset);
        }
    }
    // The ANSI name is the fallback, both when there is no Unicode offset and when that offset
    // leads to no terminated text.
    if (!netName) {
        netName = network.ansiz(*netNameOffset);
    }
    if (!netName) {
        return false;
    }
    link.netName = *netName;
    return true;
}

// Reads the link information at `at` and sets next to the byte after it. On false, link may be
// partly filled and next may already be moved, so the caller has to discard both, as parse does.
bool readLinkInfo(const Bytes& file, std::size_t at, std::size_t& next, ShellLink& link) {
    const std::optional<std::uint32_t> size = file.u32(at);
    if (!size || *size < kLinkInfoHeaderWithoutUnicode || !file.has(at, *size)) {
        return false;
    }
    next = at + *size;
    const Bytes info = file.slice(at, *size);
    const std::optional<std::uint32_t> headerSize = info.u32(4);
    const std::optional<std::uint32_t> infoFlags = info.u32(8);
    const std::optional<std::uint32_t> localOffset = info.u32(16);
    const std::optional<std::uint32_t> networkOffset = info.u32(20);
    const std::optional<std::uint32_t> suffixOffset = info.u32(24);
    // The header must be exactly 0x1C long or at least 0x24. A length between them, such as 0x20,
    // would hold only one of the two Unicode offsets and is refused.
    if (!headerSize || !infoFlags || !localOffset || !networkOffset || !suffixOffset ||
        *headerSize > *size ||
        (*headerSize != kLinkInfoHeaderWithoutUnicode &&
         *headerSize < kLinkInfoHeaderWithUnicode)) {
        return false;
    }
    const bool unicode = *headerSize >= kLinkInfoHeaderWithUnicode;

    // Comes after the size checks because next must be right even when the contents are ignored:
    // the strings begin there.
    if ((link.flags & ShellLink::kForceNoLinkInfo) != 0) {
        return true; // present, but not to be used
    }
    // The Unicode path is preferred and the ANSI one is the fallback. When the flag promises a
    // path and neither can be read, the whole link information counts as damaged.
    if ((*infoFlags & kVolumeIdAndLocalBasePath) != 0) {
        std::optional<std::string> local;
        if (unicode) {
            if (const std::optional<std::uint32_t> offset = info.u32(0x1C); offset && *offset) {
                local = info.unicodez(*offset);
            }
        }
        if (!local) {
            local = info.ansiz(*localOffset);
        }
        if (!local) {
            return false;
        }
        link.localBasePath = *local;
    }
    if ((*infoFlags & kCommonNetworkRelativeLinkAndPathSuffix) != 0 &&
        !readNetworkLink(info, *networkOffset, link)) {
        return false;
    }
    // The suffix belongs to the local path and the network path alike, so it is read once if
    // either flag is set. An empty suffix is valid; one without a closing NUL is not.
    if ((*infoFlags & (kVolumeIdAndLocalBasePath | kCommonNetworkRelativeLinkAndPathSuffix)) != 0) {
        std::optional<std::string> suffix;
        if (unicode) {
            if (const std::optional<std::uint32_t> offset = info.u32(0x20); offset && *offset) {
                suffix = info.unicodez(*offset);
            }
        }
        if (!suffix) {
            suffix = info.ansiz(*suffixOffset);
        }
        if (!suffix) {
            return false;
        }
        link.commonPathSuffix = *suffix;
    }
    return true;
}

// One StringData string: a count of characters, then the characters. Some writers (wine's
// shell among them) count a closing NUL too; the text ends there, as the shell reads it.
bool readString(const Bytes& file, std::size_t& at, bool unicode, std::string& into) {
    // On failure neither `at` nor the text is changed.
    const std::optional<std::uint16_t> count = file.u16(at);
    if (!count) {
        return false;
    }
    // The count is in characters, so a Unicode string takes twice as many bytes: a count of 5
    // means 10 bytes, and `at` moves on by 12 with the count field.
    const std::size_t bytes = static_cast<std::size_t>(*count) * (unicode ? 2 : 1);
    if (!file.has(at + 2, bytes)) {
        return false;
    }
    const std::string_view text = file.view(at + 2, bytes);
    into = unicode ? Bytes::utf16ToAnsi(text) : std::string(text);
    if (const std::size_t nul = into.find('\0'); nul != std::string::npos) {
        into.resize(nul);
    }
    // Moves by the counted length, not by the shortened text, because the next string starts after
    // the counted characters.
    at += 2 + bytes;
    return true;
}

// The two texts of an environment block: the Unicode one when it holds something.
std::string environmentText(const Bytes& block) {
    const Bytes ansi = block.slice(8, kEnvironmentAnsiSize);
    const Bytes unicode = block.slice(8 + kEnvironmentAnsiSize, kEnvironmentUnicodeSize);
    if (std::optional<std::string> text = unicode.unicodez(0); text && !text->empty()) {
        return *text;
    }
    return ansi.ansiz(0).value_or("");
}

// Extra data ends with a block shorter than 4 bytes; a block that does not fit ends the
// reading, keeping what was read.
void readExtraData(const Bytes& file, std::size_t at, ShellLink& link) {
    while (true) {
        // A size of at least 4 also guarantees that `at` moves forward on each turn, so damaged
        // data cannot keep the loop running.
        const std::optional<std::uint32_t> size = file.u32(at);
        if (!size || *size < 4 || !file.has(at, *size)) {
            return;
        }
        const Bytes block = file.slice(at, *size);
        const std::optional<std::uint32_t> signature = block.u32(4);
        // The fixed-size check comes before environmentText, which slices at fixed positions.
        // Blocks with other signatures are stepped over by their size, and a repeated block
        // replaces the text of the earlier one.
        if (signature && *size >= kEnvironmentBlockSize) {
            if (*signature == kEnvironmentVariableBlock) {
                link.environmentTarget = environmentText(block);
            } else if (*signature == kIconEnvironmentBlock) {
                link.iconEnvironmentTarget = environmentText(block);
            }
        }
        at += *size;
    }
}

} // namespace

std::optional<ShellLink> ShellLink::parse(std::string_view data) {
    const Bytes file(data);
    // An input too short for its first field gives an empty optional, which differs from
    // kHeaderSize and is refused too. Once the full header is known to be there, the fixed-offset
    // reads below can be dereferenced without a test.
    if (file.size() > kMaxFileSize || file.u32(0) != kHeaderSize || !file.has(0, kHeaderSize)) {
        return std::nullopt;
    }
    const std::string_view clsid = file.view(4, kLinkClsid.size());
    for (std::size_t i = 0; i < kLinkClsid.size(); ++i) {
        if (static_cast<std::uint8_t>(clsid[i]) != kLinkClsid[i]) {
            return std::nullopt;
        }
    }

    ShellLink link;
    link.flags = *file.u32(20);
    link.iconIndex = static_cast<std::int32_t>(*file.u32(56));
    link.showCommand = *file.u32(60);

    std::size_t at = kHeaderSize;
    if ((link.flags & kHasLinkTargetIdList) != 0) {
        const std::optional<std::uint16_t> idListSize = file.u16(at);
        if (!idListSize || !file.has(at + 2, *idListSize)) {
            return std::nullopt;
        }
        // The stored size does not count its own two bytes: a list of 0x20 bytes moves `at` from
        // 0x4C to 0x6E.
        at += 2 + *idListSize;
    }
    if ((link.flags & kHasLinkInfo) != 0) {
        std::size_t next = at;
        if (!readLinkInfo(file, at, next, link)) {
            return std::nullopt;
        }
        at = next;
    }

    const bool unicode = (link.flags & kIsUnicode) != 0;
    // The order of this table is the order of the strings in the file. They carry no tag, so
    // swapping two rows would put texts in the wrong fields.
    const std::pair<std::uint32_t, std::string*> strings[] = {
        {kHasName, &link.name},
        {kHasRelativePath, &link.relativePath},
        {kHasWorkingDir, &link.workingDir},
        {kHasArguments, &link.arguments},
        {kHasIconLocation, &link.iconLocation},
    };
    for (const auto& [flag, into] : strings) {
        if ((link.flags & flag) != 0 && !readString(file, at, unicode, *into)) {
            return std::nullopt;
        }
    }
    readExtraData(file, at, link);
    // The blocks are read whatever the flags say, and a text whose flag is not set is dropped
    // here, so targetPath and iconPath never fall back on it.
    if ((link.flags & kHasExpString) == 0) {
        link.environmentTarget.clear();
    }
    if ((link.flags & kHasExpIcon) == 0) {
        link.iconEnvironmentTarget.clear();
    }
    return link;
}

// A local path wins over a network one when both were read. The local parts are joined as stored,
// while a share gets a backslash if it does not end in one: "\\srv\share" and "a.exe" give
// "\\srv\share\a.exe".
std::string ShellLink::targetPath() const {
    if (!localBasePath.empty()) {
        return localBasePath + commonPathSuffix;
    }
    if (!netName.empty()) {
        if (commonPathSuffix.empty()) {
            return netName;
        }
        return netName.back() == '\\' ? netName + commonPathSuffix
                                      : netName + "\\" + commonPathSuffix;
    }
    return environmentTarget;
}

std::string ShellLink::iconPath() const {
    return iconLocation.empty() ? iconEnvironmentTarget : iconLocation;
}

} // namespace tarn
