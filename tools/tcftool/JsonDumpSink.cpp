/*
 * Builds a JSON tree in memory from nested begin, value and end calls. A begin call goes through
 * open(), which attaches an empty container to the innermost open one and pushes its address on
 * open_. Values go through put() into that same container, and an end call pops it. The first
 * begin call makes the root, so it has to come before any value, and begin and end calls have to
 * pair up.
 */
#include "JsonDumpSink.h"

#include <charconv>
#include <cmath>
#include <string>

#include "shared/AnsiCodec.h"

namespace tarn::tcftool {

void JsonDumpSink::put(std::string_view key, nlohmann::ordered_json value) {
    nlohmann::ordered_json& top = *open_.back();
    if (top.is_array()) {
        top.push_back(std::move(value));
    } else {
        top[std::string(key)] = std::move(value);
    }
}

void JsonDumpSink::open(std::string_view key, nlohmann::ordered_json container) {
    if (open_.empty()) {
        root_ = std::move(container);
        open_.push_back(&root_);
        return;
    }
    nlohmann::ordered_json& top = *open_.back();
    if (top.is_array()) {
        top.push_back(std::move(container));
        // The address is taken after the move into the tree, because the parameter itself is gone
        // when open() returns.
        open_.push_back(&top.back());
    } else {
        nlohmann::ordered_json& member = top[std::string(key)];
        member = std::move(container);
        open_.push_back(&member);
    }
}

void JsonDumpSink::beginObject(std::string_view key) {
    open(key, nlohmann::ordered_json::object());
}

void JsonDumpSink::endObject() {
    open_.pop_back();
}

void JsonDumpSink::beginArray(std::string_view key) {
    open(key, nlohmann::ordered_json::array());
}

void JsonDumpSink::endArray() {
    open_.pop_back();
}

void JsonDumpSink::integer(std::string_view key, std::int64_t value) {
    put(key, value);
}

void JsonDumpSink::bits(std::string_view key, std::uint64_t value, int) {
    put(key, value);
}

void JsonDumpSink::real(std::string_view key, float value) {
    // JSON has no literal for these values, and the library would write them as null, losing which
    // one it was.
    if (std::isnan(value)) {
        put(key, "nan");
    } else if (std::isinf(value)) {
        put(key, value > 0 ? "inf" : "-inf");
    } else {
        // The shortest text that gives the float back, so 0.1f shows as 0.1 and not as the
        // double nearest to it.
        char buffer[64];
        // to_chars writes no terminating zero, so written.ptr marks the end for the parse below.
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
        double shortest = value;
        std::from_chars(buffer, written.ptr, shortest);
        put(key, shortest);
    }
}

void JsonDumpSink::boolean(std::string_view key, bool value) {
    put(key, value);
}

void JsonDumpSink::text(std::string_view key, std::string_view ansi) {
    put(key, ansiToUtf8(ansi));
}

void JsonDumpSink::bytes(std::string_view key, const std::uint8_t* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * size);
    for (std::size_t i = 0; i < size; ++i) {
        // High half first: the byte 0x3C gives "3c".
        hex += kDigits[data[i] >> 4];
        hex += kDigits[data[i] & 0xF];
    }
    put(key, std::move(hex));
}

} // namespace tarn::tcftool
