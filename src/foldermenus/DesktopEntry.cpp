/*
 * Reads a desktop entry and turns its command into arguments or one parameter text. The three
 * steps are independent functions that fit together: parse() resolves the string escapes of the
 * values, splitExec() then applies the quoting and field code rules to the result, and
 * joinArguments() quotes the pieces again for a single text. A backslash in Exec therefore passes
 * through two rounds of unescaping, in that order.
 */
#include "foldermenus/DesktopEntry.h"

namespace tarn {

namespace {

constexpr std::string_view kGroup = "[Desktop Entry]";

// A carriage return is dropped at the end only, which makes files with CR LF line ends read like
// those with LF.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string unescaped(std::string_view value) {
    std::string result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's':
            result += ' ';
            break;
        case 'n':
            result += '\n';
            break;
        case 't':
            result += '\t';
            break;
        case 'r':
            result += '\r';
            break;
        case '\\':
            result += '\\';
            break;
        default: // not a string escape: left for whoever reads the value further
            result += '\\';
            result += value[i];
            break;
        }
    }
    return result;
}

// Only the exact lower-case word counts; "True" and "1" are false.
bool isTrue(std::string_view value) {
    return value == "true";
}

bool isFieldCodeLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::parse(std::string_view text) {
    DesktopEntry entry;
    bool inGroup = false;
    bool seenGroup = false;
    // One mark for each row of `keys` below, by the same index; a new row needs a larger array.
    bool seen[5] = {};
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Groups ahead of the wanted one are skipped line by line. The header must match exactly,
        // capitals included.
        if (line.front() == '[') {
            if (inGroup) {
                break; // the group ends where the next begins
            }
            inGroup = !seenGroup && line == kGroup;
            seenGroup = seenGroup || inGroup;
            continue;
        }
        if (!inGroup) {
            continue;
        }
        // Only the first equals sign separates: "Exec=env A=1 prog" gives the value "env A=1
        // prog".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));

        struct Key {
            std::string_view name;
            std::string* text;
        };
        const Key keys[] = {{"Type", &entry.type},
                            {"Name", &entry.name},
                            {"Exec", &entry.exec},
                            {"Path", &entry.path},
                            {"Icon", &entry.icon}};
        // An empty value counts as the first too: "Name=" followed by "Name=x" leaves the name
        // empty.
        for (std::size_t i = 0; i < std::size(keys); ++i) {
            if (key == keys[i].name && !seen[i]) { // the first of duplicate keys counts
                *keys[i].text = unescaped(value);
                seen[i] = true;
            }
        }
        if (key == "NoDisplay") {
            entry.noDisplay = isTrue(value);
        } else if (key == "Hidden") {
            entry.hidden = isTrue(value);
        }
    }
    if (!seenGroup) {
        return std::nullopt;
    }
    return entry;
}

// Reads character by character and ends an argument at a blank outside quotes. The two marks tell
// a dropped argument from an empty one: prog %f "" a%% gives "prog", an empty argument and "a%",
// since %f alone never sets `keep` while the quotes do.
std::optional<std::vector<std::string>> DesktopEntry::splitExec(std::string_view exec) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false; // something of the current argument was read
    bool keep = false;       // it holds more than field codes, or was quoted
    bool quoted = false;

    // Does nothing for the second of two blanks in a row, because no argument has been started
    // then.
    auto finish = [&] {
        if (inArgument && keep) {
            arguments.push_back(current);
        }
        current.clear();
        inArgument = keep = false;
    };

    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (!quoted && (c == ' ' || c == '\t' || c == '\n')) {
            finish();
            continue;
        }
        inArgument = true;
        if (c == '"') {
            quoted = !quoted;
            keep = true;
            continue;
        }
        // Before other characters the backslash is an ordinary one and falls through to be added;
        // outside quotes it has no special meaning at all.
        if (quoted && c == '\\' && i + 1 < exec.size()) {
            const char next = exec[i + 1];
            if (next == '"' || next == '`' || next == '$' || next == '\\') {
                current += next;
                keep = true;
                ++i;
                continue;
            }
        }
        if (c == '%' && i + 1 < exec.size()) {
            const char code = exec[i + 1];
            if (code == '%') {
                current += '%';
                keep = true;
                ++i;
                continue;
            }
            // Removes the code but not the text around it, so "--file=%f" stays as "--file=". A %
            // before anything but a letter or another % is kept as written.
            if (isFieldCodeLetter(code)) {
                ++i; // the file, URL, icon, name or location the launcher would put here
                continue;
            }
        }
        current += c;
        keep = true;
    }
    if (quoted) {
        return std::nullopt;
    }
    // The last argument has no blank after it to end it.
    finish();
    return arguments;
}

std::string DesktopEntry::joinArguments(const std::vector<std::string>& arguments) {
    std::string result;
    for (const std::string& argument : arguments) {
        if (!result.empty()) {
            result += ' ';
        }
        // Backslashes alone need no quotes, so C:\dir\x goes through unchanged.
        if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
            result += argument;
            continue;
        }
        result += '"';
        std::size_t backslashes = 0;
        for (char c : argument) {
            // Held back until the next character shows whether they must be doubled. Before a
            // quote, n backslashes become 2n + 1, the last one escaping the quote; before other
            // characters they stay n.
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            if (c == '"') {
                result.append(backslashes * 2 + 1, '\\');
            } else {
                result.append(backslashes, '\\');
            }
            backslashes = 0;
            result += c;
        }
        result.append(backslashes * 2, '\\'); // before the closing quote
        result += '"';
    }
    return result;
}

} // namespace tarn
