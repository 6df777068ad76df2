#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "config/LogFont.h"
#include "shared/ByteOrder.h"

namespace tarn {

// Named places inside a record's stored bytes. Records expose constants of these types, so
// code names a field instead of an offset.
struct WordField {
    std::uint16_t offset;
};
struct HalfField { // 16 bits
    std::uint16_t offset;
};
struct FloatField { // 32-bit IEEE float
    std::uint16_t offset;
};
struct CharField { // short NUL-terminated text whose first character is the setting
    std::uint16_t offset;
};
struct FontField { // LOGFONT, 60 bytes
    std::uint16_t offset;
};
struct NameField { // fixed character array, NUL-terminated when shorter than the array
    std::uint16_t offset;
    std::uint16_t size;
};

// The fixed part of a record, kept as the exact bytes of the file so that every field the
// editor does not know survives a read and a write unchanged.
template <std::size_t N> class RecordBytes {
public:
    static constexpr std::size_t kSize = N;

    std::array<std::uint8_t, N> bytes{};

    std::int32_t get(WordField f) const { return static_cast<std::int32_t>(getU32(f.offset)); }
    void set(WordField f, std::int32_t value) {
        setU32(f.offset, static_cast<std::uint32_t>(value));
    }
    std::uint32_t getUnsigned(WordField f) const { return getU32(f.offset); }
    void setUnsigned(WordField f, std::uint32_t value) { setU32(f.offset, value); }

    std::uint16_t get(HalfField f) const {
        return static_cast<std::uint16_t>(bytes[f.offset] | (bytes[f.offset + 1] << 8));
    }
    void set(HalfField f, std::uint16_t value) {
        bytes[f.offset] = static_cast<std::uint8_t>(value);
        bytes[f.offset + 1] = static_cast<std::uint8_t>(value >> 8);
    }

    float get(FloatField f) const {
        std::uint32_t raw = getU32(f.offset);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    void set(FloatField f, float value) {
        std::uint32_t raw;
        std::memcpy(&raw, &value, sizeof raw);
        setU32(f.offset, raw);
    }

    char get(CharField f) const { return static_cast<char>(bytes[f.offset]); }
    // The setting is the first character; a NUL after it ends the text.
    void set(CharField f, char value) {
        bytes[f.offset] = static_cast<std::uint8_t>(value);
        bytes[f.offset + 1] = 0;
    }

    LogFont get(FontField f) const { return LogFont::fromBytes(bytes.data() + f.offset); }
    void set(FontField f, const LogFont& font) { font.toBytes(bytes.data() + f.offset); }

    // Read bounded: a name that fills its whole array has no NUL.
    std::string get(NameField f) const {
        const char* p = reinterpret_cast<const char*>(bytes.data() + f.offset);
        return std::string(p, strnlen(p, f.size));
    }
    // Cut to size - 1 characters; the rest of the array is cleared.
    void set(NameField f, std::string_view value) {
        std::size_t n = std::min<std::size_t>(value.size(), f.size - 1u);
        n = std::min(n, value.find('\0'));
        std::memset(bytes.data() + f.offset, 0, f.size);
        std::memcpy(bytes.data() + f.offset, value.data(), n);
    }

    bool operator==(const RecordBytes&) const = default;

private:
    std::uint32_t getU32(std::size_t o) const { return loadLe32(bytes.data() + o); }
    void setU32(std::size_t o, std::uint32_t v) { storeLe32(bytes.data() + o, v); }
};

// Kind and place of a named field, for tables that walk a record (dump, settings tabs).
enum class FieldKind { Word, Half, Float, Char, Font, Name };

struct FieldInfo {
    const char* name;
    FieldKind kind;
    std::uint16_t offset;
    std::uint16_t size; // bytes
};

} // namespace tarn

// Records list their named fields once, as X(Kind, name, offset); these turn such a list into
// field constants inside the record and into its FieldInfo table.
// Names carry their array size, so they are declared on their own, never through these lists.
#define TARN_DECLARE_FIELD(Kind, name, offset)                                                     \
    static_assert(::tarn::FieldKind::Kind != ::tarn::FieldKind::Name);                             \
    static constexpr ::tarn::Kind##Field name{offset};
#define TARN_FIELD_INFO(Kind, name, offset)                                                        \
    ::tarn::FieldInfo{#name, ::tarn::FieldKind::Kind, offset,                                      \
                      ::tarn::FieldKind::Kind == ::tarn::FieldKind::Font   ? std::uint16_t{60}     \
                      : ::tarn::FieldKind::Kind == ::tarn::FieldKind::Half ? std::uint16_t{2}      \
                      : ::tarn::FieldKind::Kind == ::tarn::FieldKind::Char ? std::uint16_t{1}      \
                                                                           : std::uint16_t{4}},
