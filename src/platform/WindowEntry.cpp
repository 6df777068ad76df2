#include "platform/WindowEntry.h"

#include "shared/AsciiText.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace tarn {

namespace {

constexpr std::string_view kHeader = "tarnwick-window 1";

std::string escape(std::string_view text) {
    text = text.substr(0, kMaxEntryTextLength);
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '%') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            plain += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        int high = hexDigitValue(text[i + 1]);
        int low = hexDigitValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        plain += static_cast<char>(high * 16 + low);
        i += 2;
    }
    if (plain.size() > kMaxEntryTextLength) {
        return std::nullopt;
    }
    return plain;
}

template <typename T> bool parseNumber(std::string_view text, T& value, int base = 10) {
    if (text.empty()) {
        return false;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

bool parseRect(std::string_view text, Rect& rect) {
    int* fields[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
    for (std::size_t i = 0; i < 4; ++i) {
        std::size_t blank = text.find(' ');
        bool last = i == 3;
        if (last != (blank == std::string_view::npos)) {
            return false;
        }
        if (!parseNumber(text.substr(0, blank), *fields[i])) {
            return false;
        }
        text = last ? std::string_view() : text.substr(blank + 1);
    }
    return true;
}

} // namespace

std::string formatWindowEntry(const WindowEntry& entry) {
    char handle[17];
    std::snprintf(handle, sizeof handle, "%016llx", static_cast<unsigned long long>(entry.handle));
    std::string text(kHeader);
    text += "\nhandle=";
    text += handle;
    text += "\npid=" + std::to_string(entry.pid);
    text += "\nclass=" + escape(entry.windowClass);
    text += "\ntitle=" + escape(entry.title);
    text += "\nrect=" + std::to_string(entry.rect.left) + ' ' + std::to_string(entry.rect.top) +
            ' ' + std::to_string(entry.rect.right) + ' ' + std::to_string(entry.rect.bottom);
    text += "\nvisible=";
    text += entry.visible ? '1' : '0';
    text += "\ncreated=" + std::to_string(entry.created);
    text += '\n';
    return text;
}

std::optional<WindowEntry> parseWindowEntry(std::string_view text) {
    if (text.size() > kMaxEntryFileSize) {
        return std::nullopt;
    }
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            return std::nullopt; // every line ends: a cut file is not an entry
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (lines.empty() || lines.front() != kHeader) {
        return std::nullopt;
    }

    WindowEntry entry;
    enum Seen { Handle = 1, Pid = 2, Class = 4, Title = 8, RectField = 16 };
    int seen = 0;
    auto once = [&seen](int field) {
        if ((seen & field) != 0) {
            return false;
        }
        seen |= field;
        return true;
    };
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        std::string_view key = line.substr(0, equals);
        std::string_view value = line.substr(equals + 1);
        if (key == "handle") {
            if (!once(Handle) || value.size() != 16 || !parseNumber(value, entry.handle, 16)) {
                return std::nullopt;
            }
        } else if (key == "pid") {
            if (!once(Pid) || !parseNumber(value, entry.pid)) {
                return std::nullopt;
            }
        } else if (key == "class" || key == "title") {
            bool isClass = key == "class";
            std::optional<std::string> plain = unescape(value);
            if (!once(isClass ? Class : Title) || !plain) {
                return std::nullopt;
            }
            (isClass ? entry.windowClass : entry.title) = std::move(*plain);
        } else if (key == "rect") {
            if (!once(RectField) || !parseRect(value, entry.rect)) {
                return std::nullopt;
            }
        } else if (key == "visible") {
            if (value != "0" && value != "1") {
                return std::nullopt;
            }
            entry.visible = value == "1";
        } else if (key == "created") {
            if (!parseNumber(value, entry.created)) {
                return std::nullopt;
            }
        }
        // Other keys are left for later versions.
    }
    constexpr int kRequired = Handle | Pid | Class | Title | RectField;
    if (seen != kRequired || entry.pid <= 0 || entry.handle == kNoWindow ||
        pidOfHandle(entry.handle) != entry.pid) {
        return std::nullopt;
    }
    return entry;
}

} // namespace tarn
