#pragma once

#include <ostream>
#include <vector>

#include "DumpSink.h"

namespace tarn::tcftool {

// The dump as readable text: one "key: value" line per value, members indented under their
// object, array elements numbered, texts in double quotes (control bytes and the bytes that the
// code page leaves undefined as \xNN), raw bytes as a hex listing.
class TextDumpSink : public DumpSink {
public:
    explicit TextDumpSink(std::ostream& out) : out_(out) {}

    void beginObject(std::string_view key) override;
    void endObject() override;
    void beginArray(std::string_view key) override;
    void endArray() override;
    void integer(std::string_view key, std::int64_t value) override;
    void bits(std::string_view key, std::uint64_t value, int digits) override;
    void real(std::string_view key, float value) override;
    void boolean(std::string_view key, bool value) override;
    void text(std::string_view key, std::string_view ansi) override;
    void bytes(std::string_view key, const std::uint8_t* data, std::size_t size) override;

private:
    struct Level {
        bool array;
        std::size_t next = 0; // index of the next element of an array
    };

    // Starts the line of a value or a container: indent, then the key or the element index.
    void label(std::string_view key);
    void indent();

    std::ostream& out_;
    std::vector<Level> levels_;
};

} // namespace tarn::tcftool
