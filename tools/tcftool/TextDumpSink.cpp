/*
 * Turns a sequence of sink calls into lines written straight to the output stream. Begin and end
 * calls push and pop a shared stack of levels, whose depth sets the indentation and whose top
 * entry decides whether a line starts with a key or an element index. Each begin call therefore
 * needs its matching end call, in nested order.
 */
#include "TextDumpSink.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "shared/AnsiCodec.h"

namespace tarn::tcftool {

namespace {

// Bytes shown escaped: controls, and the five that Windows-1252 leaves undefined (they decode
// to invisible C1 controls).
bool shownEscaped(unsigned char b) {
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// Plain bytes gather in run and are converted together, so run must be flushed before an escape is
// appended, or the output would change order. The bytes 'a', 0x0A, 'b' become "a\x0Ab".
std::string quoted(std::string_view ansi) {
    std::string out = "\"";
    std::string run; // ANSI bytes shown as they are, converted together
    auto flush = [&] {
        out += ansiToUtf8(run);
        run.clear();
    };
    for (char c : ansi) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            flush();
            out += '\\';
            out += c;
        } else if (shownEscaped(b)) {
            flush();
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", b);
            out += buffer;
        } else {
            run += c;
        }
    }
    flush();
    out += '"';
    return out;
}

} // namespace

void TextDumpSink::indent() {
    // The root object has no line of its own, so its members start at the margin.
    const std::size_t depth = levels_.empty() ? 0 : levels_.size() - 1;
    out_ << std::string(2 * depth, ' ');
}

void TextDumpSink::label(std::string_view key) {
    indent();
    // Inside an array the key is ignored and the counter advances, so an element must come through
    // here exactly once.
    if (!levels_.empty() && levels_.back().array) {
        out_ << '[' << levels_.back().next++ << ']';
    } else {
        out_ << key;
    }
}

void TextDumpSink::beginObject(std::string_view key) {
    if (!levels_.empty()) {
        label(key);
        out_ << ":\n";
    }
    // Pushed after the heading is written, so the heading keeps the parent's indentation.
    levels_.push_back(Level{false});
}

void TextDumpSink::endObject() {
    levels_.pop_back();
}

void TextDumpSink::beginArray(std::string_view key) {
    label(key);
    out_ << ":\n";
    levels_.push_back(Level{true});
}

void TextDumpSink::endArray() {
    // The counter is still zero only if no element was labelled. The array's level is popped last,
    // so "(none)" is indented like an element.
    if (levels_.back().next == 0) {
        indent();
        out_ << "(none)\n";
    }
    levels_.pop_back();
}

void TextDumpSink::integer(std::string_view key, std::int64_t value) {
    label(key);
    out_ << ": " << value << '\n';
}

void TextDumpSink::bits(std::string_view key, std::uint64_t value, int digits) {
    label(key);
    char buffer[32];
    // The digit count is a minimum: 0x1F with 4 digits prints 0x001F, and a wider value is not
    // cut.
    std::snprintf(buffer, sizeof buffer, "0x%0*llX", digits,
                  static_cast<unsigned long long>(value));
    out_ << ": " << buffer << '\n';
}

void TextDumpSink::real(std::string_view key, float value) {
    label(key);
    char buffer[64];
    // Without a precision this gives the shortest text that reads back as the same float, whatever
    // the locale. It writes no terminator, so the length comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_ << ": " << std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)) << '\n';
}

void TextDumpSink::boolean(std::string_view key, bool value) {
    label(key);
    out_ << ": " << (value ? "yes" : "no") << '\n';
}

void TextDumpSink::text(std::string_view key, std::string_view ansi) {
    label(key);
    out_ << ": " << quoted(ansi) << '\n';
}

void TextDumpSink::bytes(std::string_view key, const std::uint8_t* data, std::size_t size) {
    label(key);
    out_ << " (" << size << " bytes):\n";
    // A temporary level, only to indent the rows one step below the heading.
    levels_.push_back(Level{false});
    for (std::size_t row = 0; row < size; row += 16) {
        indent();
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%04zX ", row);
        out_ << buffer;
        std::string ascii;
        for (std::size_t i = row; i < row + 16; ++i) {
            if (i < size) {
                std::snprintf(buffer, sizeof buffer, " %02X", data[i]);
                out_ << buffer;
                ascii += (data[i] >= 0x20 && data[i] < 0x7F) ? static_cast<char>(data[i]) : '.';
            } else {
                // Fills a short last row so the character column stays aligned: 20 bytes leave 4
                // in row 0010 and 12 gaps of three spaces.
                out_ << "   ";
            }
        }
        out_ << "  " << ascii << '\n';
    }
    levels_.pop_back();
}

} // namespace tarn::tcftool
