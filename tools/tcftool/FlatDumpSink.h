#pragma once

#include <string>
#include <vector>

#include "DumpSink.h"

namespace tarn::tcftool {

// The dump as a flat list of values, each with the path of keys that leads to it; an element of
// an array has the key "#N" (counted from 0). What `diff` compares.
class FlatDumpSink : public DumpSink {
public:
    struct Value {
        std::vector<std::string> path;
        std::string shown; // as the user reads it: texts quoted, bytes in hex
        bool raw = false;  // the raw bytes of a fixed record
    };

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

    const std::vector<Value>& values() const { return values_; }

private:
    struct Level {
        std::string key;
        bool array = false;
        std::size_t next = 0; // the next element's number, in an array
    };
    std::string keyOf(std::string_view key);
    void add(std::string_view key, std::string shown, bool raw = false);

    std::vector<Level> levels_;
    std::vector<Value> values_;
};

} // namespace tarn::tcftool
