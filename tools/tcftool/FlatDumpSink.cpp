#include "FlatDumpSink.h"

#include <cstdio>

#include "ShownText.h"

namespace tarn::tcftool {

std::string FlatDumpSink::keyOf(std::string_view key) {
    if (!levels_.empty() && levels_.back().array) {
        return "#" + std::to_string(levels_.back().next++);
    }
    return std::string(key);
}

void FlatDumpSink::add(std::string_view key, std::string shown, bool raw) {
    Value value;
    for (const Level& level : levels_) {
        if (!level.key.empty()) {
            value.path.push_back(level.key);
        }
    }
    value.path.push_back(keyOf(key));
    value.shown = std::move(shown);
    value.raw = raw;
    values_.push_back(std::move(value));
}

void FlatDumpSink::beginObject(std::string_view key) {
    const std::string k = keyOf(key);
    levels_.push_back({k, false, 0});
}

void FlatDumpSink::endObject() {
    levels_.pop_back();
}

void FlatDumpSink::beginArray(std::string_view key) {
    const std::string k = keyOf(key);
    levels_.push_back({k, true, 0});
}

void FlatDumpSink::endArray() {
    levels_.pop_back();
}

void FlatDumpSink::integer(std::string_view key, std::int64_t value) {
    add(key, std::to_string(value));
}

void FlatDumpSink::bits(std::string_view key, std::uint64_t value, int digits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%0*llX", digits,
                  static_cast<unsigned long long>(value));
    add(key, buffer);
}

void FlatDumpSink::real(std::string_view key, float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    add(key, buffer);
}

void FlatDumpSink::boolean(std::string_view key, bool value) {
    add(key, value ? "true" : "false");
}

void FlatDumpSink::text(std::string_view key, std::string_view ansi) {
    // Quotes and backslashes escaped first, so that a "\\xNN" of shownText stays one byte.
    std::string shown = "\"";
    std::size_t start = 0;
    for (std::size_t i = 0; i <= ansi.size(); ++i) {
        if (i == ansi.size() || ansi[i] == '"' || ansi[i] == '\\') {
            shown += shownText(ansi.substr(start, i - start));
            if (i < ansi.size()) {
                shown += '\\';
                shown += ansi[i];
            }
            start = i + 1;
        }
    }
    add(key, shown + '"');
}

void FlatDumpSink::bytes(std::string_view key, const std::uint8_t* data, std::size_t size) {
    std::string hex;
    hex.reserve(size * 2);
    static constexpr char kDigits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < size; ++i) {
        hex += kDigits[data[i] >> 4];
        hex += kDigits[data[i] & 0xF];
    }
    add(key, std::move(hex), true);
}

} // namespace tarn::tcftool
