#include "app/CommandLine.h"

#include "platform/Platform.h"
#include "shared/AsciiText.h"
#include "shared/Limits.h"
#include "shared/Tokens.h"
#include "shared/UserInterface.h"

#include <array>
#include <climits>
#include <optional>

namespace tarn {

namespace {

// Tab names in page order.
constexpr std::array<std::string_view, 8> kTabNames = {
    "Setup", "GUI", "CommandLists", "Key/Mouse", "Scheduler", "Timers", "Media", "Desktops",
};
constexpr int kCommandListsPage = 2;
constexpr int kSchedulerPage = 4;

constexpr std::string_view kConfigExtension = ".tcf";
constexpr std::string_view kBackupExtension = ".apply";
constexpr std::string_view kInfoFileName = "!TarnInfo!.ini";
constexpr std::string_view kTempBitmapName = "!twk_tmp.bmp";
constexpr std::string_view kHelpFileName = "Tarnwick.hlp";
constexpr std::string_view kTitlePrefix = "Tarnwick ";
constexpr std::string_view kTooLongMessage = "Configuration file name is too long:\r";
// How much of an over-long file name the refusal shows: its start and its end.
constexpr std::size_t kShownHead = 60;
constexpr std::size_t kShownTail = 60;

std::string toLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = lowerAscii(c);
    }
    return lower;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string cutToMaxText(std::string_view text) {
    return std::string(text.substr(0, kMaxTextLength));
}

// Position of the last folder separator, or npos.
std::size_t lastSeparator(std::string_view path, PathStyle style) {
    return style == PathStyle::Windows ? path.find_last_of("\\/") : path.find_last_of('/');
}

// Position of the last folder separator, or else (Windows style) of the last drive colon.
std::size_t lastSeparatorOrColon(std::string_view path, PathStyle style) {
    std::size_t pos = lastSeparator(path, style);
    if (pos == std::string_view::npos && style == PathStyle::Windows) {
        pos = path.rfind(':');
    }
    return pos;
}

// The decimal number (optionally signed) at `pos`; no digits gives 0 and consumes nothing.
// Values beyond the range of int are held at its ends.
int readSignedDecimal(std::string_view text, std::size_t& pos) {
    std::size_t p = pos;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    if (p >= text.size() || !isDigit(text[p])) {
        return 0;
    }
    long long value = 0;
    for (; p < text.size() && isDigit(text[p]); ++p) {
        if (value <= static_cast<long long>(INT_MAX) + 1) {
            value = value * 10 + (text[p] - '0');
        }
    }
    pos = p;
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// Step 3: the file name that the file part names.
std::string fileNameOf(std::string_view line, std::size_t pos) {
    while (pos < line.size() && line[pos] == kBlank) {
        ++pos;
    }
    if (pos < line.size() && line[pos] == '"') {
        const std::size_t start = pos + 1;
        const std::size_t closing = line.rfind('"');
        if (closing == pos) { // no second quote: to the end
            return std::string(line.substr(start));
        }
        return std::string(line.substr(start, closing - start));
    }
    return std::string(line.substr(pos));
}

std::string shortenedForMessage(std::string_view path) {
    if (path.size() <= kShownHead + kShownTail + 3) {
        return std::string(path);
    }
    // Cut between characters of a UTF-8 name: never inside one.
    const auto continues = [&](std::size_t i) {
        return (static_cast<unsigned char>(path[i]) & 0xC0) == 0x80;
    };
    std::size_t headEnd = kShownHead;
    while (headEnd > 0 && continues(headEnd)) {
        --headEnd;
    }
    std::size_t tailStart = path.size() - kShownTail;
    while (tailStart < path.size() && continues(tailStart)) {
        ++tailStart;
    }
    std::string shown(path.substr(0, headEnd));
    shown += "...";
    shown += path.substr(tailStart);
    return shown;
}

// Steps 1 and 2: page, modes, list, item and command; returns where the file part starts.
std::size_t readStartOptions(std::string_view line, Platform& platform, StartupValues& values) {
    std::size_t cursor = 0;
    const std::string first = nextToken(line, cursor);
    if (equalsIgnoringAsciiCase(first, "*wiz")) {
        values.wizardMode = true;
        return cursor;
    }
    if (first.empty() || first.front() != '*') {
        return 0; // not consumed: the file part is the whole command line
    }
    const std::string_view name = std::string_view(first).substr(1);
    bool matched = false;
    for (std::size_t i = 0; i < kTabNames.size() && !matched; ++i) {
        if (equalsIgnoringAsciiCase(name, kTabNames[i])) {
            values.initialPage = static_cast<int>(i);
            matched = true;
        }
    }
    if (!matched && equalsIgnoringAsciiCase(name, "NewReminderMessage")) {
        values.initialPage = kSchedulerPage;
        values.reminderMode = true;
    }
    std::size_t filePart = cursor;
    if (values.initialPage != kCommandListsPage) {
        return filePart;
    }

    const std::string list = nextToken(line, cursor);
    if (!list.empty() && list.front() == '*') {
        values.startListName = cutToMaxText(std::string_view(list).substr(1));
        filePart = cursor;
    }
    if (filePart >= line.size() || line[filePart] != '*') {
        return filePart;
    }

    std::size_t pos = filePart + 1;
    values.startItem = readSignedDecimal(line, pos);
    if (pos + 1 < line.size() && line[pos] == '*' && isDigit(line[pos + 1])) {
        values.startCommand = line[pos + 1] - '0';
        pos += 2;
        const std::size_t equals = line.find('=', pos);
        if (equals != std::string_view::npos) {
            values.startCommandText = cutToMaxText(line.substr(pos, equals - pos));
            pos = equals + 1;
        }
    } else {
        const MouseButtons buttons = platform.mouseButtons();
        values.startCommand = buttons.right ? 2 : buttons.middle ? 1 : 0;
    }
    return pos;
}

// Without a file name: the configuration beside the program, as on Windows, only when that
// folder holds it; an installed editor (in /usr/bin) keeps it in the user's settings folder.
std::string defaultPosixConfiguration(const std::string& programPath, Platform& platform) {
    const StartupValues beside = deriveFileNames(programPath, programPath, PathStyle::Posix);
    if (platform.fileKind(beside.configPath) == FileKind::File) {
        return programPath;
    }
    const std::string folder = platform.userSettingsFolder();
    if (folder.empty()) {
        return programPath;
    }
    const std::size_t slash = programPath.rfind('/');
    const std::string name =
        slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    return folder + '/' + (name.empty() ? std::string("tarnconf") : name);
}

// Steps 6 to 10: the paths and the title derived from the file name and the program path.
void derivePaths(const std::string& fileName, const std::string& programPath, PathStyle style,
                 StartupValues& values) {
    // Windows takes the last "." anywhere in the path. POSIX folders often carry dots
    // ("~/.config"), so there only a "." in the last component starts the extension.
    std::size_t dot = fileName.rfind('.');
    if (style == PathStyle::Posix && dot != std::string::npos) {
        const std::size_t slash = lastSeparator(fileName, style);
        if (slash != std::string::npos && dot < slash) {
            dot = std::string::npos;
        }
    }
    const std::string base = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    values.configPath = base + std::string(kConfigExtension);
    values.backupPath = base + std::string(kBackupExtension);

    const std::size_t folderEnd = lastSeparator(base, style);
    const std::string folder =
        folderEnd == std::string::npos ? base : base.substr(0, folderEnd + 1);
    values.infoFilePath = folder + std::string(kInfoFileName);
    values.tempBitmapPath = folder + std::string(kTempBitmapName);

    const std::size_t nameStart = lastSeparatorOrColon(values.configPath, style);
    const std::string configName = nameStart == std::string::npos
                                       ? values.configPath
                                       : values.configPath.substr(nameStart + 1);
    std::string title = std::string(kTitlePrefix) + configName;
    const std::size_t titleDot = title.rfind('.');
    if (titleDot != std::string::npos) {
        title.resize(titleDot);
    }
    values.mainWindowTitle = title;

    const std::size_t programFolderEnd = lastSeparatorOrColon(programPath, style);
    const std::string programFolder = programFolderEnd == std::string::npos
                                          ? std::string()
                                          : programPath.substr(0, programFolderEnd + 1);
    values.helpFilePath = programFolder + std::string(kHelpFileName);
}

// The first derived path longer than the fixed size, if any.
std::optional<std::string> firstTooLongPath(const StartupValues& values) {
    for (const std::string* path : {&values.configPath, &values.backupPath, &values.infoFilePath,
                                    &values.tempBitmapPath, &values.helpFilePath}) {
        if (path->size() > kMaxTextLength) {
            return *path;
        }
    }
    return std::nullopt;
}

} // namespace

StartupValues deriveFileNames(const std::string& fileName, const std::string& programPath,
                              PathStyle style) {
    StartupValues values;
    derivePaths(fileName, programPath, style, values);
    return values;
}

CommandLineResult parseCommandLine(std::string_view commandLine, Platform& platform,
                                   UserInterface& ui, PathStyle style) {
    CommandLineResult result;
    StartupValues& values = result.values;

    const std::size_t filePart = readStartOptions(commandLine, platform, values);
    std::string fileName = fileNameOf(commandLine, filePart);

    if (!fileName.empty() && fileName.front() == '?') {
        const std::optional<std::string> chosen = ui.chooseOpenFile(
            "Open", {{"Config files (*.tcf)", "*.tcf"}, {"All Files (*.*)", "*.*"}});
        if (!chosen) {
            result.status = CommandLineResult::Status::Cancelled;
            return result;
        }
        fileName = *chosen;
    }

    const std::string programPath = platform.programPath();
    if (fileName.empty()) {
        fileName = style == PathStyle::Windows ? toLowerAscii(programPath)
                                               : defaultPosixConfiguration(programPath, platform);
    }

    derivePaths(fileName, programPath, style, values);
    // Where letter cases make two names of "HOME.TCF" and "HOME.tcf", the file named is the one
    // to edit when it exists; the other names still come from its base name.
    if (values.configPath != fileName && equalsIgnoringAsciiCase(values.configPath, fileName) &&
        platform.fileKind(fileName) == FileKind::File) {
        values.configPath = fileName;
    }

    if (const std::optional<std::string> tooLong = firstTooLongPath(values)) {
        result.status = CommandLineResult::Status::Refused;
        result.message = std::string(kTooLongMessage);
        result.path = shortenedForMessage(*tooLong);
    }
    return result;
}

std::string joinArguments(const std::vector<std::string>& arguments) {
    std::string line;
    bool previousQuoted = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // "*3*1*Keys abc=": an item and command spec, which the grammar reads character by
        // character right where the list name's token ended; quoting it would break it.
        const bool itemSpec = argument.size() >= 2 && argument[0] == '*' &&
                              (isDigit(argument[1]) || argument[1] == '+' || argument[1] == '-');
        const bool quote =
            !itemSpec && (argument.empty() || argument.find(kBlank) != std::string::npos);
        // After a quoted token the cursor stands right after its closing quote, so an item
        // spec must follow that quote directly, without a blank.
        if (i > 0 && !(itemSpec && previousQuoted)) {
            line += kBlank;
        }
        if (quote) {
            line += '"';
            line += argument;
            line += '"';
        } else {
            line += argument;
        }
        previousQuoted = quote;
    }
    return line;
}

} // namespace tarn
