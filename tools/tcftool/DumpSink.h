#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarn::tcftool {

// Receives the dump of a configuration as a tree of named objects, arrays and values. The
// walker (dumpConfiguration) decides what is shown; a sink only decides how: as readable text
// or as one JSON document, so the two always carry the same content. Keys are ignored for the
// elements of an array.
class DumpSink {
public:
    virtual ~DumpSink() = default;

    virtual void beginObject(std::string_view key) = 0;
    virtual void endObject() = 0;
    virtual void beginArray(std::string_view key) = 0;
    virtual void endArray() = 0;

    virtual void integer(std::string_view key, std::int64_t value) = 0;
    // Colours, flag words and other bit patterns: shown in hex with `digits` digits as text.
    virtual void bits(std::string_view key, std::uint64_t value, int digits) = 0;
    virtual void real(std::string_view key, float value) = 0;
    virtual void boolean(std::string_view key, bool value) = 0;
    // A stored ANSI text; each sink converts it (through ansiToUtf8).
    virtual void text(std::string_view key, std::string_view ansi) = 0;
    // Raw stored bytes.
    virtual void bytes(std::string_view key, const std::uint8_t* data, std::size_t size) = 0;
};

} // namespace tarn::tcftool
