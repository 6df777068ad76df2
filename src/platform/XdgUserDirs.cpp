#include "platform/XdgUserDirs.h"

#include <optional>

namespace tarn {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmedLeft(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

// The text between the double quotes at the start of `value`, escapes resolved; nothing when
// the quotes are missing or not closed.
std::optional<std::string> quotedValue(std::string_view value) {
    if (value.empty() || value.front() != '"') {
        return std::nullopt;
    }
    std::string result;
    for (std::size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '"') {
            return result;
        }
        if (c == '\\' && i + 1 < value.size()) {
            result += value[++i];
        } else {
            result += c;
        }
    }
    return std::nullopt;
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

} // namespace

std::map<std::string, std::string> parseUserDirs(std::string_view text, const std::string& home) {
    std::map<std::string, std::string> result;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = trimmedLeft(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            continue;
        }
        std::string_view key = line.substr(0, equals);
        while (!key.empty() && isBlank(key.back())) {
            key.remove_suffix(1);
        }
        const std::optional<std::string> value = quotedValue(trimmedLeft(line.substr(equals + 1)));
        if (key.empty() || !value) {
            continue;
        }

        std::string folder;
        constexpr std::string_view kHome = "$HOME";
        if (value->compare(0, kHome.size(), kHome) == 0 &&
            (value->size() == kHome.size() || (*value)[kHome.size()] == '/')) {
            if (home.empty() || home.front() != '/') {
                continue;
            }
            folder = home + value->substr(kHome.size());
        } else if (!value->empty() && value->front() == '/') {
            folder = *value;
        } else {
            continue; // relative folders are not allowed
        }
        result[std::string(key)] = withoutTrailingSlashes(std::move(folder));
    }
    return result;
}

} // namespace tarn
