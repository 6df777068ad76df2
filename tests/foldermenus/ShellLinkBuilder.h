/*
 * Assembles the raw bytes of a Windows shortcut in memory and notes where its sections start, so
 * that a test can feed a parser known input or damage one chosen field. The header, ID list, link
 * info, strings and extra blocks are appended to one string in the order in which the format
 * stores them. The flags in the header are worked out from the same optional parts that later
 * decide what gets written, so the two must change together. Integers are written low byte first,
 * whatever the host's byte order.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::test {

// Writes a Windows shortcut byte by byte from the published layout of the format, so that the
// reader is checked against the layout rather than against itself. Texts are given as UTF-8
// and stored as UTF-16LE or as Windows-1252 bytes, as the shortcut's flags say.
struct ShellLinkParts {
    bool unicode = true;
    bool idList = true;
    std::optional<std::string> localBasePath; // in LinkInfo; absent: no local path
    bool unicodeLinkInfo = false;             // LinkInfo with the Unicode path as well
    std::string commonPathSuffix;
    std::optional<std::string> netName; // a network share in LinkInfo
    // Sets a flag and nothing else: the link info is still written when a local path or share is
    // given.
    bool forceNoLinkInfo = false;
    std::optional<std::string> name;
    std::optional<std::string> relativePath;
    std::optional<std::string> workingDir;
    std::optional<std::string> arguments;
    std::optional<std::string> iconLocation;
    // Stored as its two's-complement bits, so -3 goes into the header as 0xFFFFFFFD.
    std::int32_t iconIndex = 0;
    std::optional<std::string> environmentTarget;
    std::optional<std::string> iconEnvironmentTarget;
};

// The bytes and where their parts begin.
struct BuiltShellLink {
    std::string bytes;
    // A section left out starts where the next one does: without an ID list, idListAt and
    // linkInfoAt are both 76, the size of the header.
    std::size_t idListAt = 0;
    std::size_t linkInfoAt = 0;
    std::size_t stringDataAt = 0;
    std::size_t extraDataAt = 0;
};

class ShellLinkBuilder {
public:
    static BuiltShellLink build(const ShellLinkParts& parts) {
        BuiltShellLink out;
        std::string& b = out.bytes;
        std::uint32_t flags = 0;
        if (parts.idList)
            flags |= 1u << 0;
        // One flag stands for both kinds of location. The condition must stay the same as the one
        // around linkInfo() below, or the header would announce a section that is not there.
        if (parts.localBasePath || parts.netName)
            flags |= 1u << 1;
        if (parts.name)
            flags |= 1u << 2;
        if (parts.relativePath)
            flags |= 1u << 3;
        if (parts.workingDir)
            flags |= 1u << 4;
        if (parts.arguments)
            flags |= 1u << 5;
        if (parts.iconLocation)
            flags |= 1u << 6;
        if (parts.unicode)
            flags |= 1u << 7;
        if (parts.forceNoLinkInfo)
            flags |= 1u << 8;
        if (parts.environmentTarget)
            flags |= 1u << 9;
        if (parts.iconEnvironmentTarget)
            flags |= 1u << 14;

        // ShellLinkHeader, 76 bytes.
        u32(b, 0x4C);
        const std::uint8_t clsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                        0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
        b.append(reinterpret_cast<const char*>(clsid), 16);
        u32(b, flags);
        u32(b, 0x20);         // FileAttributes: archive
        b.append(24, '\x11'); // creation, access and write times
        u32(b, 12345);        // FileSize
        u32(b, static_cast<std::uint32_t>(parts.iconIndex));
        u32(b, 1);          // ShowCommand: normal
        u16(b, 0);          // HotKey
        b.append(10, '\0'); // Reserved1-3

        out.idListAt = b.size();
        if (parts.idList) {
            // Two made-up items and the terminal ID; the reader only skips them.
            std::string list;
            // An item's size counts its own two size bytes, so the list takes 5 + 7 bytes and 2
            // for the terminal ID, 14 in all.
            u16(list, 2 + 3);
            // The length is passed because the literal holds a NUL, at which an append without it
            // would stop.
            list.append("\x1F\x50\x00", 3);
            u16(list, 2 + 5);
            list.append("/C:\\\0", 5);
            u16(list, 0);
            // The stored size leaves out its own two bytes: 14 is written, 16 bytes are added, and
            // the link info begins at 76 + 16 = 92.
            u16(b, static_cast<std::uint16_t>(list.size()));
            b += list;
        }

        out.linkInfoAt = b.size();
        if (parts.localBasePath || parts.netName) {
            b += linkInfo(parts);
        }

        out.stringDataAt = b.size();
        // The strings carry no tag of their own. A reader tells them apart by the header flags and
        // this fixed order, so swapping two entries would swap their meaning.
        for (const std::optional<std::string>* text :
             {&parts.name, &parts.relativePath, &parts.workingDir, &parts.arguments,
              &parts.iconLocation}) {
            if (*text) {
                stringData(b, **text, parts.unicode);
            }
        }

        out.extraDataAt = b.size();
        if (parts.environmentTarget) {
            environmentBlock(b, 0xA0000001, *parts.environmentTarget);
        }
        // A block the reader does not know, which it must step over.
        u32(b, 12);
        u32(b, 0xA0000003);
        u32(b, 0);
        // Comes after the unknown block, so a reader that stops there instead of moving on by its
        // size of 12 misses this target.
        if (parts.iconEnvironmentTarget) {
            environmentBlock(b, 0xA0000007, *parts.iconEnvironmentTarget);
        }
        u32(b, 0); // TerminalBlock
        return out;
    }

    static void u16(std::string& b, std::uint16_t v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>(v >> 8);
    }
    static void u32(std::string& b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    }
    // Overwrites four bytes in place and never grows the string, so at + 4 must not exceed its
    // size.
    static void put32(std::string& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    }

    // UTF-8 to UTF-16 code units (with surrogate pairs), for well-formed input.
    static std::u16string utf16(std::string_view utf8) {
        std::u16string out;
        for (std::size_t i = 0; i < utf8.size();) {
            const auto c = static_cast<unsigned char>(utf8[i]);
            char32_t cp = 0;
            std::size_t n = 1;
            if (c < 0x80) {
                cp = c;
            } else if ((c >> 5) == 6) {
                cp = c & 0x1F;
                n = 2;
            } else if ((c >> 4) == 14) {
                cp = c & 0x0F;
                n = 3;
            } else {
                cp = c & 0x07;
                n = 4;
            }
            // Each further byte adds six bits: for C3 A9, 0x03 shifted left by six and joined with
            // 0x29 gives 0xE9.
            for (std::size_t k = 1; k < n; ++k) {
                cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            }
            i += n;
            if (cp >= 0x10000) {
                // Beyond 16 bits the value is split into two units: U+1F600 leaves 0xF600, which
                // gives 0xD83D and 0xDE00.
                cp -= 0x10000;
                out += static_cast<char16_t>(0xD800 + (cp >> 10));
                out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            } else {
                out += static_cast<char16_t>(cp);
            }
        }
        return out;
    }

    static std::string utf16Bytes(std::string_view utf8) {
        // Adds no closing NUL; linkInfo() writes one itself and environmentBlock() pads with
        // zeros.
        std::string b;
        for (char16_t unit : utf16(utf8)) {
            u16(b, static_cast<std::uint16_t>(unit));
        }
        return b;
    }

    // Windows-1252 for the texts the tests use: ASCII, and Latin-1 letters as such.
    static std::string ansi(std::string_view utf8) {
        std::string out;
        for (char16_t unit : utf16(utf8)) {
            // Works on units, not characters, so a surrogate pair turns into two question marks.
            out += unit < 0x100 ? static_cast<char>(unit) : '?';
        }
        return out;
    }

private:
    static std::string linkInfo(const ShellLinkParts& parts) {
        const bool local = parts.localBasePath.has_value();
        const bool network = parts.netName.has_value();
        // Seven 32-bit fields make 0x1C bytes; the two Unicode offsets bring them to 0x24.
        const std::uint32_t headerSize = parts.unicodeLinkInfo ? 0x24 : 0x1C;

        std::string body; // everything after the header, offsets counted from the LinkInfo start
        // Must be called before a part is appended, since it returns the place where the next byte
        // will go. Offsets of absent parts stay 0.
        auto offsetOf = [&] { return static_cast<std::uint32_t>(headerSize + body.size()); };

        std::uint32_t volumeOffset = 0;
        std::uint32_t localOffset = 0;
        std::uint32_t networkOffset = 0;
        if (local) {
            volumeOffset = offsetOf();
            // Four 32-bit fields and the label's NUL make 17 bytes; the label offset of 16 points
            // at that NUL.
            u32(body, 0x11); // VolumeIDSize
            u32(body, 3);    // DRIVE_FIXED
            u32(body, 0x1234ABCD);
            u32(body, 0x10); // VolumeLabelOffset
            body += '\0';    // empty label
            localOffset = offsetOf();
            body += ansi(*parts.localBasePath);
            body += '\0';
        }
        if (network) {
            networkOffset = offsetOf();
            std::string link;
            u32(link, 0);    // size, filled in below
            u32(link, 0);    // flags
            // Counted from the start of this network block, not of the link info: the name follows
            // five 32-bit fields, 20 bytes.
            u32(link, 0x14); // NetNameOffset
            u32(link, 0);    // DeviceNameOffset
            u32(link, 0);    // NetworkProviderType
            link += ansi(*parts.netName);
            link += '\0';
            // The size is known only once the name is in: a name of 14 characters gives 20 + 14 +
            // 1 = 35.
            put32(link, 0, static_cast<std::uint32_t>(link.size()));
            body += link;
        }
        const std::uint32_t suffixOffset = offsetOf();
        body += ansi(parts.commonPathSuffix);
        body += '\0';
        std::uint32_t localUnicodeOffset = 0;
        std::uint32_t suffixUnicodeOffset = 0;
        if (parts.unicodeLinkInfo) {
            if (local) {
                localUnicodeOffset = offsetOf();
                body += utf16Bytes(*parts.localBasePath);
                u16(body, 0);
            }
            suffixUnicodeOffset = offsetOf();
            body += utf16Bytes(parts.commonPathSuffix);
            u16(body, 0);
        }

        std::string info;
        u32(info, headerSize + static_cast<std::uint32_t>(body.size()));
        u32(info, headerSize);
        u32(info, (local ? 1u : 0u) | (network ? 2u : 0u));
        u32(info, volumeOffset);
        u32(info, localOffset);
        u32(info, networkOffset);
        u32(info, suffixOffset);
        if (parts.unicodeLinkInfo) {
            u32(info, localUnicodeOffset);
            u32(info, suffixUnicodeOffset);
        }
        return info + body;
    }

    static void stringData(std::string& b, const std::string& text, bool unicode) {
        if (unicode) {
            const std::u16string units = utf16(text);
            // The count is in UTF-16 units, not bytes, and no NUL follows. It has 16 bits, so a
            // text must stay below 65536 units.
            u16(b, static_cast<std::uint16_t>(units.size()));
            for (char16_t unit : units) {
                u16(b, static_cast<std::uint16_t>(unit));
            }
        } else {
            const std::string bytes = ansi(text);
            u16(b, static_cast<std::uint16_t>(bytes.size()));
            b += bytes;
        }
    }

    static void environmentBlock(std::string& b, std::uint32_t signature,
                                 const std::string& target) {
        // The block has a fixed size: 8 bytes of size and signature, 260 of ANSI text and 520 of
        // UTF-16 make 788, or 0x314.
        u32(b, 0x314);
        u32(b, signature);
        std::string ansiPart = ansi(target);
        // Pads a short text with zeros but cuts a long one, so a target needs to stay under 260
        // characters to keep its closing NUL.
        ansiPart.resize(260, '\0');
        b += ansiPart;
        std::string unicodePart = utf16Bytes(target);
        unicodePart.resize(520, '\0');
        b += unicodePart;
    }
};

} // namespace tarn::test
