#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "DumpSink.h"

namespace tarn::tcftool {

// The dump as one JSON document, members in dump order: texts as UTF-8 strings (through
// ansiToUtf8, which loses nothing), numbers as numbers (colours and flag words too), raw bytes
// as lowercase hex strings, a float that is not finite as the string "nan", "inf" or "-inf".
class JsonDumpSink : public DumpSink {
public:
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

    const nlohmann::ordered_json& document() const { return root_; }

private:
    void put(std::string_view key, nlohmann::ordered_json value);
    void open(std::string_view key, nlohmann::ordered_json container);

    nlohmann::ordered_json root_;
    // The open containers, innermost last. Only the innermost one gains members, so the
    // pointers to the outer ones stay valid.
    std::vector<nlohmann::ordered_json*> open_;
};

} // namespace tarn::tcftool
