#include "lists/ListTextImport.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "lists/ListModel.h"
#include "lists/ListTextFormat.h"
#include "lists/TextCase.h"
#include "shared/AnsiCodec.h"
#include "shared/AtomicFile.h"
#include "shared/Limits.h"
#include "shared/UserInterface.h"

namespace tarn {

namespace {

using namespace listtext;

// The last index a hot key line or an item line may take; later lines replace that record.
constexpr int kLastHotKeyIndex = static_cast<int>(Configuration::kSlots) - 1;
constexpr int kLastItemIndex = static_cast<int>(kMaxItems) - 1;
// A new item's background colour (white); its own-background flag is off.
constexpr std::uint32_t kNewItemBackground = 0xFFFFFF;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

void skipBlanks(std::string_view s, std::size_t& pos) {
    while (pos < s.size() && s[pos] == ' ') {
        ++pos;
    }
}

// The decimal number at `pos`; one too large for 32 bits is taken as the largest.
std::uint32_t readNumber(std::string_view s, std::size_t& pos) {
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t value = 0;
    while (pos < s.size() && isDigit(s[pos])) {
        const std::uint32_t digit = static_cast<std::uint32_t>(s[pos] - '0');
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
        ++pos;
    }
    return value;
}

// Texts are cut to what the configuration file stores: a longer one would be written with a
// length the reader refuses, and the whole configuration could no longer be opened.
void assignText(TextPool& pool, Text& to, std::string_view from) {
    to = pool.make(from.substr(0, kMaxTextLength));
}

std::string_view trimBlanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The lines of a text: "\n" or "\r\n" ends a line, and a physical line longer than
// kMaxLineLength comes out in pieces of that length.
class LineSplitter {
public:
    explicit LineSplitter(std::string_view text) : text_(text) {}

    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) {
            return false;
        }
        const char* start = text_.data() + pos_;
        const std::size_t left = text_.size() - pos_;
        const void* nl = std::memchr(start, '\n', left);
        std::size_t end =
            nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - start) : left;
        const std::size_t next = nl ? end + 1 : left;
        if (end > 0 && start[end - 1] == '\r') {
            --end;
        }
        if (end > kMaxLineLength) {
            line = std::string_view(start, kMaxLineLength);
            pos_ += kMaxLineLength;
        } else {
            line = std::string_view(start, end);
            pos_ += next;
        }
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// "code command!`folder": the code, when there is one, sets the show state and both flags;
// the work folder is set only when the separator is there.
void parseCommandField(TextPool& pool, std::string_view field, CommandRecord& cmd) {
    std::size_t pos = 0;
    skipBlanks(field, pos);
    if (pos < field.size() && isDigit(field[pos])) {
        const std::uint32_t code = readNumber(field, pos);
        cmd.showState = code / 10000;
        cmd.topMost = (code % 10000) / 100;
        cmd.switchToIfActive = code % 100;
        skipBlanks(field, pos);
    }
    const std::string_view rest = field.substr(pos);
    const std::size_t separator = rest.find(kFieldSeparator);
    if (separator == std::string_view::npos) {
        assignText(pool, cmd.commandText, rest);
        return;
    }
    assignText(pool, cmd.commandText, rest.substr(0, separator));
    assignText(pool, cmd.workFolder, rest.substr(separator + kFieldSeparator.size()));
}

class Importer {
public:
    Importer(Configuration& config, const ImportLineHandler& onLineError)
        : config_(config), onLineError_(onLineError) {}

    ListImportResult run(std::string_view text) {
        LineSplitter lines(text);
        std::string_view line;
        // A NUL ends the line, as it ends every text of the configuration; most texts have
        // none, and one look saves a search in every line.
        const bool hasNul = text.find('\0') != std::string_view::npos;
        while (lines.next(line)) {
            ++lineNumber_;
            if (hasNul) {
                line = line.substr(0, line.find('\0'));
            }
            line = trimBlanks(line);
            if (line.empty() || line.front() == ';') {
                continue;
            }
            if (!handle(line)) {
                result_.lineNumber = lineNumber_;
                break;
            }
        }
        if (hotKeysRead_) {
            // The Key/Mouse tab keeps the hot keys in ascending key-word order and inserts new
            // ones into that order, and the file stores them so; a hand-written text need not
            // be in order. A stable sort keeps the lines' order among equal key words.
            std::stable_sort(config_.hotKeys.begin(), config_.hotKeys.end(),
                             [](const HotKeyRecord& a, const HotKeyRecord& b) {
                                 return a.fixed.getUnsigned(HotKeyRecord::keyWord) <
                                        b.fixed.getUnsigned(HotKeyRecord::keyWord);
                             });
        }
        return result_;
    }

private:
    enum class Section { None, HotKeys, List };

    // False when the import stops at this line.
    bool handle(std::string_view line) {
        if (line.front() == '[') {
            return header(line);
        }
        switch (section_) {
        case Section::None:
            return lineError(kNoList, line);
        case Section::HotKeys:
            return hotKey(line);
        case Section::List:
            return listLine(line);
        }
        return true;
    }

    bool stop(const char* message, std::string_view detail) {
        result_.status = ListImportResult::Status::Stopped;
        result_.message = message;
        result_.detail = std::string(detail);
        return false;
    }

    bool lineError(std::string_view message, std::string_view line) {
        if (!onLineError_ || onLineError_(ImportLineError{lineNumber_, message, line})) {
            ++result_.skippedLines;
            return true;
        }
        result_.status = ListImportResult::Status::Cancelled;
        return false;
    }

    bool header(std::string_view line) {
        const std::string_view afterBracket = line.substr(1);
        const std::string_view name = afterBracket.substr(0, afterBracket.find(']'));
        if (name.empty()) {
            return stop(kNoName, {});
        }
        index_ = -1;
        if (equalsIgnoringCase(name, kHotKeySectionName)) {
            section_ = Section::HotKeys;
            return true;
        }
        if (name.front() == '*') {
            return stop(kNameStartsWithStar, line);
        }
        // The name as the list will hold it; looking up the cut name keeps names unique.
        const std::string_view stored = name.substr(0, CommandList::kMaxNameLength);
        int list = findList(config_, stored);
        if (list < 0) {
            list = createList(config_, stored, ListDefaults::Import);
            if (list < 0) {
                return stop(kTooManyLists, line);
            }
        }
        section_ = Section::List;
        list_ = list;
        return true;
    }

    bool hotKey(std::string_view line) {
        if (!isDigit(line.front())) {
            return lineError(kHotKeyNotDigit, line);
        }
        index_ = std::min(index_ + 1, kLastHotKeyIndex);
        hotKeysRead_ = true;
        config_.hotKeys.resize(static_cast<std::size_t>(index_) + 1);
        HotKeyRecord& key = config_.hotKeys[static_cast<std::size_t>(index_)];
        key = HotKeyRecord{};

        std::size_t pos = 0;
        key.fixed.setUnsigned(HotKeyRecord::keyWord, readNumber(line, pos));
        skipBlanks(line, pos);
        if (pos < line.size() && line[pos] == '"') {
            const std::size_t close = line.find('"', pos + 1);
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            assignText(pool_, key.windowCaptions, line.substr(pos + 1, end - pos - 1));
            pos = close == std::string_view::npos ? line.size() : close + 1;
        }
        parseCommandField(pool_, line.substr(pos), key.command);
        return true;
    }

    bool listLine(std::string_view line) {
        CommandList& list = config_.lists[static_cast<std::size_t>(list_)];
        if (line.front() == '"') {
            return item(list, line);
        }
        if (index_ < 0) {
            return lineError(kNoLabel, line);
        }
        ListItem& current = list.items[static_cast<std::size_t>(index_)];
        switch (line.front()) {
        case 'L':
            parseCommandField(pool_, line.substr(1), current.commands[ListItem::Left]);
            return true;
        case 'M':
            parseCommandField(pool_, line.substr(1), current.commands[ListItem::Middle]);
            return true;
        case 'R':
            parseCommandField(pool_, line.substr(1), current.commands[ListItem::Right]);
            return true;
        case 'F':
            format(current, line);
            return true;
        default:
            return lineError(kBadItemLine, line);
        }
    }

    bool item(CommandList& list, std::string_view line) {
        const std::size_t close = line.find('"', 1);
        if (close == std::string_view::npos) {
            return lineError(kBadItemName, line);
        }
        // The section's first item line replaces the list's items; the item count is always
        // the number of item lines read so far, and from the 1000th on each replaces the last.
        index_ = std::min(index_ + 1, kLastItemIndex);
        list.items.erase(
            list.items.begin() +
                std::min<std::ptrdiff_t>(index_, static_cast<std::ptrdiff_t>(list.items.size())),
            list.items.end());
        ListItem& entry = list.items.emplace_back();
        entry.fixed.setUnsigned(ListItem::backgroundColour, kNewItemBackground);
        assignText(pool_, entry.label, line.substr(1, close - 1));

        std::string_view rest = line.substr(close + 1);
        const std::size_t star = rest.find('*');
        if (star != std::string_view::npos) {
            assignText(pool_, entry.toolTip, rest.substr(star + 1));
            rest = rest.substr(0, star);
        }
        std::size_t pos = 0;
        skipBlanks(rest, pos);
        assignText(pool_, entry.iconSpec, rest.substr(pos));
        return true;
    }

    // "F flags width textcolour background"; a missing number reads as 0.
    static void format(ListItem& item, std::string_view line) {
        std::size_t pos = 1;
        auto next = [&]() {
            skipBlanks(line, pos);
            return readNumber(line, pos);
        };
        item.fixed.setUnsigned(ListItem::flags, next());
        item.fixed.setUnsigned(ListItem::width, next());
        item.fixed.setUnsigned(ListItem::textColour, next());
        item.fixed.setUnsigned(ListItem::backgroundColour, next());
    }

    Configuration& config_;
    const ImportLineHandler& onLineError_;
    TextPool pool_;
    ListImportResult result_;
    Section section_ = Section::None;
    int list_ = -1;
    int index_ = -1;
    int lineNumber_ = 0;
    bool hotKeysRead_ = false;
};

} // namespace

std::string ImportLineError::text() const {
    std::string text = "Line: " + std::to_string(lineNumber) + ' ';
    text.append(message);
    text.append(line);
    return text;
}

ListImportResult importListsText(Configuration& config, std::string_view text,
                                 const ImportLineHandler& onLineError) {
    // Editors that save UTF-8 often mark it so; read as ANSI, the mark would spoil the first
    // line and every accented letter would come in as two or three wrong ones.
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
        const std::string ansi = utf8ToAnsi(text.substr(kUtf8Mark.size()));
        return Importer(config, onLineError).run(ansi);
    }
    return Importer(config, onLineError).run(text);
}

ListImportResult importListsFile(Configuration& config, const std::string& path,
                                 const ImportLineHandler& onLineError) {
    const std::optional<std::string> text = readWholeFile(path);
    if (!text) {
        ListImportResult result;
        result.status = ListImportResult::Status::CannotOpen;
        result.message = kCannotAccessFile;
        result.detail = path;
        return result;
    }
    return importListsText(config, *text, onLineError);
}

ListImportResult importLists(Configuration& config, const std::string& path, UserInterface& ui) {
    const ListImportResult result =
        importListsFile(config, path, [&ui](const ImportLineError& error) {
            return ui.askOkCancel(kLineMessageTitle, error.text());
        });
    if (result.status == ListImportResult::Status::Stopped ||
        result.status == ListImportResult::Status::CannotOpen) {
        ui.showMessage(result.message, result.detail);
    }
    return result;
}

void importLists(Configuration& config, UserInterface& ui) {
    const std::optional<std::string> chosen = ui.chooseOpenFile("Import from text", fileFilters());
    if (!chosen || chosen->empty()) {
        return;
    }
    importLists(config, *chosen, ui);
}

} // namespace tarn
