#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "lists/LineSplitter.h"

namespace tarn {
namespace {

using namespace std::string_literals;
using listtext::kMaxLineLength;

// The lines as the import reads them, made the plain way: cut at each "\n" (a "\r" before it
// dropped), a line longer than kMaxLineLength in pieces of that length, each cut at its NUL.
std::vector<std::string> expectedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t newline = text.find('\n', pos);
        const bool ended = newline != std::string::npos;
        std::size_t end = ended ? newline : text.size();
        std::size_t next = ended ? newline + 1 : end;
        if (end > pos && text[end - 1] == '\r') {
            --end;
        }
        std::string line;
        if (end - pos > kMaxLineLength) {
            line = text.substr(pos, kMaxLineLength);
            next = pos + kMaxLineLength;
        } else {
            line = text.substr(pos, end - pos);
        }
        lines.push_back(line.substr(0, line.find('\0')));
        pos = next;
    }
    return lines;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    LineSplitter splitter(text);
    std::string_view line;
    const char* limit = nullptr;
    while (splitter.next(line, limit)) {
        lines.emplace_back(line);
        EXPECT_EQ(limit, text.data() + splitter.position());
    }
    return lines;
}

// Around the length where a line becomes two: with "\n", "\r\n", a lone "\r", a NUL inside or at
// the start, and at the end of the text without a line end.
TEST(LineSplitterTest, CutsLinesAndPiecesAsTheFormatSays) {
    std::vector<std::string> texts;
    for (std::size_t length : {kMaxLineLength - 1, kMaxLineLength, kMaxLineLength + 1,
                               kMaxLineLength + 2, 2 * kMaxLineLength + 3}) {
        const std::string body(length, 'x');
        for (const std::string& end : {"\n"s, "\r\n"s, "\r"s, ""s}) {
            texts.push_back(body + end + "next\n");
            texts.push_back(body + end);
            std::string nul = body + end + "tail";
            nul[length / 2] = '\0';
            texts.push_back(nul);
        }
    }
    texts.push_back(std::string(3 * kMaxLineLength, '\0') + "\nafter");
    texts.push_back("\n\r\n\0\n"s);
    for (const std::string& text : texts) {
        SCOPED_TRACE("text of " + std::to_string(text.size()) + " bytes");
        EXPECT_EQ(splitLines(text), expectedLines(text));
    }
}

// A piece of a long line is cut without looking at the rest of the line: here the rest is memory
// that may not be read at all, so a splitter that looked ahead to the line's end would crash.
TEST(LineSplitterTest, APieceLooksNoFurtherThanItsOwnBytes) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* mapped =
        ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    char* base = static_cast<char*>(mapped);
    ASSERT_EQ(::mprotect(base + page, page, PROT_NONE), 0);
    std::fill(base, base + page, 'x');

    // A line that, as far as the splitter is told, goes on through the unreadable page.
    const std::string_view text(base, 2 * page);
    LineSplitter splitter(text);
    std::string_view line;
    const char* limit = nullptr;
    std::size_t pieces = 0;
    while (splitter.position() + kMaxLineLength + 2 <= page) {
        ASSERT_TRUE(splitter.next(line, limit));
        EXPECT_EQ(line.size(), kMaxLineLength);
        ++pieces;
    }
    EXPECT_GE(pieces, page / kMaxLineLength - 1);
    ::munmap(mapped, 2 * page);
}

} // namespace
} // namespace tarn
