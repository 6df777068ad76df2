#include "platform/MediaStore.h"

#include "shared/AsciiText.h"
#include "shared/AtomicFile.h"

#include <cerrno>

#include <sys/stat.h>
#include <sys/types.h>

namespace tarn {

namespace {

std::string_view withoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) {
        return {};
    }
    return path.substr(0, slash);
}

// Makes the folder and the folders above it that are missing.
bool makeFolders(const std::string& folder) {
    if (folder.empty()) {
        return true;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode);
    }
    if (!makeFolders(folderOf(folder))) {
        return false;
    }
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

} // namespace

MediaStore::MediaStore(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = withoutCarriageReturn(text.substr(start, end - start));
        start = end + 1;
        Line parsed;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            parsed.kind = Line::Kind::Header;
            parsed.section = std::string(line.substr(1, line.size() - 2));
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos &&
                                                              equals > 0 && line.front() != ';' &&
                                                              line.front() != '#') {
            parsed.kind = Line::Kind::Value;
            parsed.name = std::string(line.substr(0, equals));
            parsed.value = std::string(line.substr(equals + 1));
        } else {
            parsed.value = std::string(line);
        }
        lines_.push_back(std::move(parsed));
    }
}

std::optional<std::string> MediaStore::value(std::string_view section,
                                             std::string_view name) const {
    bool inSection = false;
    for (const Line& line : lines_) {
        if (line.kind == Line::Kind::Header) {
            inSection = equalsIgnoringAsciiCase(line.section, section);
        } else if (inSection && line.kind == Line::Kind::Value &&
                   equalsIgnoringAsciiCase(line.name, name)) {
            return line.value;
        }
    }
    return std::nullopt;
}

bool MediaStore::setValue(std::string_view section, std::string_view name, std::string_view value) {
    if (section.empty() || name.empty() || holdsControlCharacter(section) ||
        holdsControlCharacter(name) || holdsControlCharacter(value) ||
        section.find(']') != std::string_view::npos || name.find('=') != std::string_view::npos ||
        name.front() == '[' || name.front() == ';' || name.front() == '#') {
        return false;
    }
    // The first section of that name holds the value; a later duplicate is left alone.
    std::optional<std::size_t> endOfSection;
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        if (line.kind == Line::Kind::Header) {
            if (inSection) {
                break;
            }
            inSection = equalsIgnoringAsciiCase(line.section, section);
            if (inSection) {
                endOfSection = i + 1;
            }
        } else if (inSection) {
            if (line.kind == Line::Kind::Value && equalsIgnoringAsciiCase(line.name, name)) {
                line.value = std::string(value);
                return true;
            }
            if (line.kind == Line::Kind::Value) {
                endOfSection = i + 1;
            }
        }
    }
    Line added;
    added.kind = Line::Kind::Value;
    added.name = std::string(name);
    added.value = std::string(value);
    if (endOfSection) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*endOfSection),
                      std::move(added));
        return true;
    }
    Line header;
    header.kind = Line::Kind::Header;
    header.section = std::string(section);
    lines_.push_back(std::move(header));
    lines_.push_back(std::move(added));
    return true;
}

std::vector<MediaStore::Value> MediaStore::values() const {
    std::vector<Value> result;
    const std::string* section = nullptr;
    for (const Line& line : lines_) {
        if (line.kind == Line::Kind::Header) {
            section = &line.section;
        } else if (line.kind == Line::Kind::Value && section != nullptr) {
            result.push_back({*section, line.name, line.value});
        }
    }
    return result;
}

std::string MediaStore::text() const {
    std::string result;
    for (const Line& line : lines_) {
        switch (line.kind) {
        case Line::Kind::Header:
            result += '[';
            result += line.section;
            result += ']';
            break;
        case Line::Kind::Value:
            result += line.name;
            result += '=';
            result += line.value;
            break;
        case Line::Kind::Other:
            result += line.value;
            break;
        }
        result += '\n';
    }
    return result;
}

MediaStore::Loaded MediaStore::load(const std::string& path) {
    lines_.clear();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? Loaded::Missing : Loaded::Unreadable;
    }
    if (!S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes) {
        return Loaded::Unreadable;
    }
    const std::optional<std::string> contents = readWholeFile(path);
    if (!contents || contents->size() > kMaxFileBytes) {
        return Loaded::Unreadable;
    }
    *this = MediaStore(*contents);
    return Loaded::Ok;
}

bool MediaStore::save(const std::string& path) const {
    return makeFolders(folderOf(path)) && writeFileAtomically(path, text());
}

} // namespace tarn
