#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "lists/ListTextFormat.h"
#include "shared/ByteSearch.h"

namespace tarn {

// The lines of a text: "\n" or "\r\n" ends a line, and a physical line longer than
// listtext::kMaxLineLength comes out in pieces of that length. A NUL ends a line's text, as it
// ends every text of the configuration; the rest of the physical line up to its line end still
// belongs to it. `limit` is where the line's own bytes end, its line end included: the bytes up
// to there belong to no other line.
//
// Each call looks at no more than a piece and its line end, so a text of one long line, or of
// NULs, is split in time linear in its length.
class LineSplitter {
public:
    // The lines from `from` to `to`, which must be where a line or a piece of one starts (or
    // the end): every line comes out as it would from the start of the text. Nothing outside
    // is read, so other threads may meanwhile work on the lines there.
    LineSplitter(std::string_view text, std::size_t from, std::size_t to)
        : text_(text), pos_(from), to_(to),
          toEndsALine_(to == text.size() || (to > 0 && text[to - 1] == '\n')) {}
    explicit LineSplitter(std::string_view text) : LineSplitter(text, 0, text.size()) {}

    std::size_t position() const { return pos_; }

    bool next(std::string_view& line, const char*& limit) {
        if (pos_ >= to_) {
            return false;
        }
        constexpr std::size_t kMax = listtext::kMaxLineLength;
        const char* start = text_.data() + pos_;
        const std::size_t left = to_ - pos_;
        // A line of kMax bytes may still be followed by "\r\n": no further byte decides
        // whether this is a whole line or the first piece of a longer one.
        const std::size_t window = std::min(left, kMax + 2);
        const std::size_t newline = findByte(start, window, '\n');
        std::size_t end = newline;
        std::size_t next = newline < window ? newline + 1 : window;
        // At a `to` that is not a line end, the line goes on beyond: this is one of its pieces.
        bool piece = newline == window && (window < left || !toEndsALine_);
        if (end > 0 && start[end - 1] == '\r') {
            --end;
        }
        if (end > kMax || piece) {
            const std::size_t length = std::min(kMax, left);
            line = std::string_view(start, length);
            next = length;
        } else {
            line = std::string_view(start, end);
        }
        pos_ += next;
        limit = start + next;
        line = line.substr(0, findByte(line.data(), line.size(), '\0'));
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_;
    std::size_t to_;
    bool toEndsALine_;
};

} // namespace tarn
