#include "lists/ListTextImport.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "lists/ListModel.h"
#include "lists/ListTextFormat.h"
#include "lists/TextCase.h"
#include "shared/AnsiCodec.h"
#include "shared/AtomicFile.h"
#include "shared/ByteSearch.h"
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
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t value = 0;
    while (pos < s.size() && isDigit(s[pos])) {
        if (value <= kMax) { // once above, it stays above without overflowing
            value = value * 10 + static_cast<std::uint64_t>(s[pos] - '0');
        }
        ++pos;
    }
    return static_cast<std::uint32_t>(std::min(value, kMax));
}

// Where "!`" starts in s, or npos.
std::size_t findFieldSeparator(std::string_view s) {
    static_assert(kFieldSeparator.size() == 2);
    for (std::size_t from = 0; from < s.size();) {
        const std::size_t at =
            from + findByte(s.data() + from, s.size() - from, kFieldSeparator[0]);
        if (at + 1 >= s.size()) {
            break;
        }
        if (s[at + 1] == kFieldSeparator[1]) {
            return at;
        }
        from = at + 1;
    }
    return std::string_view::npos;
}

// The offset of c in s from `from` on, or npos.
std::size_t findIn(std::string_view s, char c, std::size_t from = 0) {
    if (from >= s.size()) {
        return std::string_view::npos;
    }
    const std::size_t at = from + findByte(s.data() + from, s.size() - from, c);
    return at < s.size() ? at : std::string_view::npos;
}

std::string_view trimBlanks(std::string_view s) {
    if (s.empty() || (s.front() != ' ' && s.back() != ' ')) {
        return s;
    }
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The lines of a text: "\n" or "\r\n" ends a line, and a physical line longer than
// kMaxLineLength comes out in pieces of that length. `limit` is where the line's own bytes end,
// its line end included: the bytes up to there belong to no other line.
class LineSplitter {
public:
    explicit LineSplitter(std::string_view text) : text_(text) {}

    bool next(std::string_view& line, const char*& limit) {
        if (pos_ >= text_.size()) {
            return false;
        }
        const char* start = text_.data() + pos_;
        const std::size_t left = text_.size() - pos_;
        // A NUL ends the line, as it ends every text of the configuration: one search finds
        // the line end or a NUL before it.
        const std::size_t stop = findEitherByte(start, left, '\n', '\0');
        const bool nul = stop < left && start[stop] == '\0';
        std::size_t end = nul ? stop + findByte(start + stop, left - stop, '\n') : stop;
        const std::size_t next = end < left ? end + 1 : left;
        if (end > 0 && start[end - 1] == '\r') {
            --end;
        }
        if (end > kMaxLineLength) {
            line = std::string_view(start, kMaxLineLength);
            pos_ += kMaxLineLength;
            limit = start + kMaxLineLength;
        } else {
            line = std::string_view(start, end);
            pos_ += next;
            limit = start + next;
        }
        if (nul) {
            line = line.substr(0, line.find('\0'));
        }
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

class Importer {
public:
    Importer(Configuration& config, const ImportLineHandler& onLineError)
        : config_(config), onLineError_(onLineError) {}

    // The texts point into `text` where they can (see textOf), which the import therefore
    // changes: it is the import's own copy.
    ListImportResult run(SharedBytes& text) {
        buffer_ = &text;
        LineSplitter lines(text.view());
        std::string_view line;
        while (lines.next(line, lineLimit_)) {
            ++lineNumber_;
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

    // The text of a field of the current line, cut to what the configuration file stores (a
    // longer one would be written with a length the reader refuses, and the whole
    // configuration could no longer be opened). It is not copied when the byte after it
    // belongs to this line: that byte becomes its NUL. Only bytes after every field read so
    // far are ever overwritten, and each field is found before its text is taken.
    Text textOf(std::string_view field) {
        field = field.substr(0, kMaxTextLength);
        if (field.empty()) {
            return Text();
        }
        const char* end = field.data() + field.size();
        if (end < lineLimit_) {
            const auto at = static_cast<std::size_t>(end - buffer_->data());
            buffer_->data()[at] = '\0';
            return buffer_->share(field.data(), field.size());
        }
        return pool_.make(field);
    }

    // "code command!`folder": the code, when there is one, sets the show state and both
    // flags; the work folder is set only when the separator is there.
    void commandField(std::string_view field, CommandRecord& cmd) {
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
        const std::size_t separator = findFieldSeparator(rest);
        if (separator == std::string_view::npos) {
            cmd.commandText = textOf(rest);
            return;
        }
        const std::string_view folder = rest.substr(separator + kFieldSeparator.size());
        cmd.commandText = textOf(rest.substr(0, separator));
        cmd.workFolder = textOf(folder);
    }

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
            const std::string_view captions = line.substr(pos + 1, end - pos - 1);
            pos = close == std::string_view::npos ? line.size() : close + 1;
            key.windowCaptions = textOf(captions);
        }
        commandField(line.substr(pos), key.command);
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
            commandField(line.substr(1), current.commands[ListItem::Left]);
            return true;
        case 'M':
            commandField(line.substr(1), current.commands[ListItem::Middle]);
            return true;
        case 'R':
            commandField(line.substr(1), current.commands[ListItem::Right]);
            return true;
        case 'F':
            format(current, line);
            return true;
        default:
            return lineError(kBadItemLine, line);
        }
    }

    bool item(CommandList& list, std::string_view line) {
        const std::size_t close = findIn(line, '"', 1);
        if (close == std::string_view::npos) {
            return lineError(kBadItemName, line);
        }
        // The section's first item line replaces the list's items; the item count is always
        // the number of item lines read so far, and from the 1000th on each replaces the last.
        index_ = std::min(index_ + 1, kLastItemIndex);
        if (list.items.size() > static_cast<std::size_t>(index_)) {
            list.items.erase(list.items.begin() + index_, list.items.end());
        }
        ListItem& entry = list.items.emplace_back();
        entry.fixed.setUnsigned(ListItem::backgroundColour, kNewItemBackground);
        std::string_view rest = line.substr(close + 1);
        entry.label = textOf(line.substr(1, close - 1));
        const std::size_t star = findIn(rest, '*');
        if (star != std::string_view::npos) {
            entry.toolTip = textOf(rest.substr(star + 1));
            rest = rest.substr(0, star);
        }
        std::size_t pos = 0;
        skipBlanks(rest, pos);
        entry.iconSpec = textOf(rest.substr(pos));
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
    SharedBytes* buffer_ = nullptr;
    const char* lineLimit_ = nullptr; // see LineSplitter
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

namespace {

// Editors that save UTF-8 often mark it so; read as ANSI, the mark would spoil the first line
// and every accented letter would come in as two or three wrong ones.
ListImportResult importInPlace(Configuration& config, SharedBytes& text,
                               const ImportLineHandler& onLineError) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (text.view().starts_with(kUtf8Mark)) {
        SharedBytes ansi = SharedBytes::copyOf(utf8ToAnsi(text.view().substr(kUtf8Mark.size())));
        return Importer(config, onLineError).run(ansi);
    }
    return Importer(config, onLineError).run(text);
}

} // namespace

ListImportResult importListsText(Configuration& config, std::string_view text,
                                 const ImportLineHandler& onLineError) {
    SharedBytes copy = SharedBytes::copyOf(text);
    return importInPlace(config, copy, onLineError);
}

ListImportResult importListsFile(Configuration& config, const std::string& path,
                                 const ImportLineHandler& onLineError) {
    std::optional<SharedBytes> text = readFileImage(path);
    if (!text) {
        ListImportResult result;
        result.status = ListImportResult::Status::CannotOpen;
        result.message = kCannotAccessFile;
        result.detail = path;
        return result;
    }
    return importInPlace(config, *text, onLineError);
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
