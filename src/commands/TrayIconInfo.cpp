#include "commands/TrayIconInfo.h"

#include <cstdio>

#include "commands/CommandSyntax.h"
#include "shared/AtomicFile.h"

namespace tarn {

namespace {

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// One line of the file: where it starts, its text without the line break, and where the next
// one starts.
struct Line {
    std::size_t start = 0;
    std::string_view text;
    std::size_t next = 0;
};

std::vector<Line> linesOf(std::string_view contents) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < contents.size()) {
        std::size_t end = contents.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? contents.size() : end + 1;
        if (end == std::string_view::npos) {
            end = contents.size();
        }
        std::string_view text = contents.substr(start, end - start);
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        lines.push_back({start, text, next});
        start = next;
    }
    return lines;
}

// The section a header line opens, or nothing for another line.
std::optional<std::string_view> sectionOf(std::string_view line) {
    line = trimmed(line);
    if (line.size() < 2 || line.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return trimmed(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyOf(std::string_view line) {
    const std::string_view content = trimmed(line);
    if (content.empty() || content.front() == ';') {
        return std::nullopt;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return KeyLine{trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1))};
}

// Where the tray section lies in the file: its header line, its key lines, and where a new key
// goes (after the section's last line that is not blank).
struct SectionPlace {
    std::optional<std::size_t> header; // index of the header line
    std::size_t insertAt = 0;          // byte offset for a new key line
    std::vector<std::size_t> keyLines; // indexes of the lines with the name asked for
};

SectionPlace findSection(const std::vector<Line>& lines, std::string_view name) {
    SectionPlace place;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const std::optional<std::string_view> section = sectionOf(lines[i].text)) {
            inside = !place.header && sameKeyword(*section, TrayIconInfoFile::kSection);
            if (inside) {
                place.header = i;
                place.insertAt = lines[i].next;
            }
            continue;
        }
        if (!inside) {
            continue;
        }
        if (!trimmed(lines[i].text).empty()) {
            place.insertAt = lines[i].next;
        }
        if (const std::optional<KeyLine> key = keyOf(lines[i].text);
            key && !name.empty() && sameKeyword(key->key, name)) {
            place.keyLines.push_back(i);
        }
    }
    return place;
}

// The file's own line break: what its first line ends with; CR LF for a new file, as the
// system's profile functions write.
std::string lineBreakOf(std::string_view contents) {
    const std::size_t lf = contents.find('\n');
    if (lf == std::string_view::npos || (lf > 0 && contents[lf - 1] == '\r')) {
        return "\r\n";
    }
    return "\n";
}

// The file's contents: empty when there is none; nothing when it is there but unreadable.
std::optional<std::string> contentsOf(const std::string& path) {
    if (!fileExists(path)) {
        return std::string();
    }
    // The name is made up beside the configuration: never read through a link there.
    return readWholeFile(path, PathKind::MadeUp);
}

} // namespace

std::string TrayIconInfo::format() const {
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "%u %u ", static_cast<unsigned>(message),
                  static_cast<unsigned>(iconNumber));
    std::string entry = numbers;
    entry += caption;
    entry += kSeparator;
    entry += windowClass;
    if (childOwner) {
        entry += kChildOwnerMark;
    }
    return entry;
}

std::string TrayIconInfo::cleanWindowText(std::string_view text) {
    std::string clean;
    for (const char c : text) {
        if (!isControl(c) && c != kSeparator && c != kProgramMark && c != kChildOwnerMark) {
            clean += c;
        }
    }
    return clean;
}

std::string TrayIconInfo::programCaption(std::string_view programPath) {
    const std::size_t slash = programPath.find_last_of("/\\");
    std::string_view name =
        slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        name = name.substr(0, dot);
    }
    return kProgramMark + cleanWindowText(name);
}

std::optional<std::string> TrayIconInfoFile::nameProblem(std::string_view name) {
    name = trimmed(name);
    bool bad = !name.empty() && name.front() == ';';
    for (const char c : name) {
        bad |= c == '=' || c == '[' || c == ']' || isControl(c);
    }
    if (bad) {
        return std::string(kBadNameMessage);
    }
    return std::nullopt;
}

std::vector<std::string> TrayIconInfoFile::names(const std::string& path) {
    std::vector<std::string> result;
    const std::optional<std::string> contents = contentsOf(path);
    if (!contents) {
        return result;
    }
    bool inside = false;
    bool seen = false;
    for (const Line& line : linesOf(*contents)) {
        if (const std::optional<std::string_view> section = sectionOf(line.text)) {
            inside = !seen && sameKeyword(*section, kSection);
            seen |= inside;
        } else if (inside) {
            const std::optional<KeyLine> key = keyOf(line.text);
            if (key && !key->key.empty()) {
                result.emplace_back(key->key);
            }
        }
    }
    return result;
}

std::optional<std::string> TrayIconInfoFile::value(const std::string& path, std::string_view name) {
    const std::optional<std::string> contents = contentsOf(path);
    if (!contents) {
        return std::nullopt;
    }
    const std::vector<Line> lines = linesOf(*contents);
    const SectionPlace place = findSection(lines, trimmed(name));
    if (place.keyLines.empty()) {
        return std::nullopt;
    }
    return std::string(keyOf(lines[place.keyLines.front()].text)->value);
}

bool TrayIconInfoFile::write(const std::string& path, std::string_view name,
                             std::string_view value) {
    name = trimmed(name);
    if (name.empty() || nameProblem(name)) {
        return false;
    }
    const std::optional<std::string> contents = contentsOf(path);
    if (!contents) {
        return false; // there, but not readable: never replaced by a file without its lines
    }
    const std::vector<Line> lines = linesOf(*contents);
    const SectionPlace place = findSection(lines, name);
    const std::string lineBreak = lineBreakOf(*contents);
    const std::string keyLine = std::string(name) + "=" + std::string(value);

    std::string result;
    if (!place.keyLines.empty()) {
        // The first line of the name takes the new value; others of the same name go.
        std::size_t from = 0;
        for (std::size_t k = 0; k < place.keyLines.size(); ++k) {
            const Line& line = lines[place.keyLines[k]];
            result.append(*contents, from, line.start - from);
            if (k == 0) {
                result += keyLine;
                result.append(*contents, line.start + line.text.size(),
                              line.next - line.start - line.text.size());
            }
            from = line.next;
        }
        result.append(*contents, from, std::string::npos);
    } else if (place.header) {
        result = contents->substr(0, place.insertAt);
        if (!result.empty() && result.back() != '\n') {
            result += lineBreak;
        }
        result += keyLine + lineBreak;
        result.append(*contents, place.insertAt, std::string::npos);
    } else {
        result = *contents;
        if (!result.empty() && result.back() != '\n') {
            result += lineBreak;
        }
        result += "[" + std::string(kSection) + "]" + lineBreak + keyLine + lineBreak;
    }
    return writeFileAtomically(path, result, PathKind::MadeUp);
}

bool TrayIconInfoFile::remove(const std::string& path, std::string_view name) {
    const std::optional<std::string> contents = contentsOf(path);
    if (!contents) {
        return false;
    }
    const std::vector<Line> lines = linesOf(*contents);
    const SectionPlace place = findSection(lines, trimmed(name));
    if (place.keyLines.empty()) {
        return true;
    }
    std::string result;
    std::size_t from = 0;
    for (const std::size_t index : place.keyLines) {
        result.append(*contents, from, lines[index].start - from);
        from = lines[index].next;
    }
    result.append(*contents, from, std::string::npos);
    return writeFileAtomically(path, result, PathKind::MadeUp);
}

} // namespace tarn
