#include "lists/ListTextImport.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "lists/ListModel.h"
#include "lists/ListTextFormat.h"
#include "lists/TextCase.h"
#include "shared/AnsiCodec.h"
#include "shared/AtomicFile.h"
#include "shared/ByteSearch.h"
#include "shared/Limits.h"
#include "shared/Parallel.h"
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
        const char* start = text_.data() + pos_;
        const std::size_t left = to_ - pos_;
        // A NUL ends the line, as it ends every text of the configuration: one search finds
        // the line end or a NUL before it.
        const std::size_t stop = findEitherByte(start, left, '\n', '\0');
        const bool nul = stop < left && start[stop] == '\0';
        std::size_t end = nul ? stop + findByte(start + stop, left - stop, '\n') : stop;
        const std::size_t next = end < left ? end + 1 : left;
        // At a `to` that is not a line end, the line goes on beyond: this is one of its pieces.
        const bool goesOn = end == left && !toEndsALine_;
        if (end > 0 && start[end - 1] == '\r') {
            --end;
        }
        if (end > kMaxLineLength || goesOn) {
            const std::size_t piece = std::min(kMaxLineLength, left);
            line = std::string_view(start, piece);
            pos_ += piece;
            limit = start + piece;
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
    std::size_t pos_;
    std::size_t to_;
    bool toEndsALine_;
};

// The lines from a header (or the start of the text) to the next header.
struct Section {
    enum class Kind { None, HotKeys, List, Stop };

    // A line error, with what the section held when it was met: a Cancel there keeps that.
    struct LineError {
        int lineNumber = 0;
        std::string_view message;
        std::string_view line;
        std::size_t records = 0;          // items or hot keys read before the line
        std::optional<ListItem> lastItem; // the last of them as it was then
        std::optional<HotKeyRecord> lastKey;
    };

    Kind kind = Kind::None;
    std::string_view header; // the header line, without blanks around it; empty for None
    int headerLine = 0;      // its number, or 0: the section's lines are numbered from here on
    std::size_t begin = 0;   // where its first line after the header starts
    std::size_t end = 0;     // where the next header starts

    std::vector<ListItem> items;
    std::vector<HotKeyRecord> keys;
    std::vector<LineError> errors;
};

// A header line in the text, as the first look through the text finds it.
struct HeaderLine {
    std::string_view line; // without blanks around it
    int lineNumber = 0;    // within its chunk of the text, until the chunks are put together
    std::size_t start = 0; // where the line starts
    std::size_t next = 0;  // where the line after it starts
};

// Reads the lines of one section into its records; it changes nothing else. Texts end in place
// in the text (see textOf), each on its own thread's sharer and pool.
class SectionReader {
public:
    SectionReader(SharedBytes& text) : text_(text), sharer_(text) {}

    void read(Section& s) {
        section_ = &s;
        index_ = -1;
        lineNumber_ = s.headerLine;
        LineSplitter lines(text_.view(), s.begin, s.end);
        std::string_view line;
        while (lines.next(line, lineLimit_)) {
            ++lineNumber_;
            line = trimBlanks(line);
            if (line.empty() || line.front() == ';') {
                continue;
            }
            switch (s.kind) {
            case Section::Kind::None:
                lineError(kNoList, line);
                break;
            case Section::Kind::HotKeys:
                hotKey(line);
                break;
            case Section::Kind::List:
                listLine(line);
                break;
            case Section::Kind::Stop:
                return;
            }
        }
    }

private:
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
            const auto at = static_cast<std::size_t>(end - text_.data());
            text_.data()[at] = '\0';
            return sharer_.share(field.data(), field.size());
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

    void lineError(std::string_view message, std::string_view line) {
        Section::LineError& e = section_->errors.emplace_back();
        e.lineNumber = lineNumber_;
        e.message = message;
        e.line = line;
        if (section_->kind == Section::Kind::List) {
            e.records = section_->items.size();
            if (!section_->items.empty()) {
                e.lastItem = section_->items.back();
            }
        } else if (section_->kind == Section::Kind::HotKeys) {
            e.records = section_->keys.size();
            if (!section_->keys.empty()) {
                e.lastKey = section_->keys.back();
            }
        }
    }

    void hotKey(std::string_view line) {
        if (!isDigit(line.front())) {
            lineError(kHotKeyNotDigit, line);
            return;
        }
        // From the 150th on, each line replaces the last hot key.
        index_ = std::min(index_ + 1, kLastHotKeyIndex);
        std::vector<HotKeyRecord>& keys = section_->keys;
        keys.resize(static_cast<std::size_t>(index_) + 1);
        HotKeyRecord& key = keys.back();
        key = HotKeyRecord{};

        std::size_t pos = 0;
        key.fixed.setUnsigned(HotKeyRecord::keyWord, readNumber(line, pos));
        skipBlanks(line, pos);
        if (pos < line.size() && line[pos] == '"') {
            const std::size_t close = findIn(line, '"', pos + 1);
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            const std::string_view captions = line.substr(pos + 1, end - pos - 1);
            pos = close == std::string_view::npos ? line.size() : close + 1;
            key.windowCaptions = textOf(captions);
        }
        commandField(line.substr(pos), key.command);
    }

    void listLine(std::string_view line) {
        if (line.front() == '"') {
            item(line);
            return;
        }
        if (index_ < 0) {
            lineError(kNoLabel, line);
            return;
        }
        ListItem& current = section_->items.back();
        switch (line.front()) {
        case 'L':
            commandField(line.substr(1), current.commands[ListItem::Left]);
            return;
        case 'M':
            commandField(line.substr(1), current.commands[ListItem::Middle]);
            return;
        case 'R':
            commandField(line.substr(1), current.commands[ListItem::Right]);
            return;
        case 'F':
            format(current, line);
            return;
        default:
            lineError(kBadItemLine, line);
            return;
        }
    }

    void item(std::string_view line) {
        const std::size_t close = findIn(line, '"', 1);
        if (close == std::string_view::npos) {
            lineError(kBadItemName, line);
            return;
        }
        // The item count is always the number of item lines read so far, and from the 1000th
        // on each replaces the last.
        index_ = std::min(index_ + 1, kLastItemIndex);
        std::vector<ListItem>& items = section_->items;
        if (items.size() > static_cast<std::size_t>(index_)) {
            items.pop_back();
        }
        ListItem& entry = items.emplace_back();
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

    SharedBytes& text_;
    TextSharer sharer_;
    TextPool pool_;
    Section* section_ = nullptr;
    const char* lineLimit_ = nullptr; // see LineSplitter
    int index_ = -1;
    int lineNumber_ = 0;
};

// The header lines of the text, with their numbers, looked for on several threads: each takes
// a chunk of whole lines and numbers them from 1; the numbers are then made continuous.
std::vector<HeaderLine> findHeaders(std::string_view text, std::size_t threads) {
    std::vector<std::size_t> bounds{0};
    for (std::size_t i = 1; i < threads; ++i) {
        std::size_t at = std::max(bounds.back(), text.size() * i / threads);
        const std::size_t newline = at < text.size() ? text.find('\n', at) : text.npos;
        at = newline == text.npos ? text.size() : newline + 1;
        bounds.push_back(at);
    }
    bounds.push_back(text.size());

    struct Chunk {
        std::vector<HeaderLine> headers;
        int lines = 0;
    };
    std::vector<Chunk> chunks(threads);
    runOnThreads(threads, [&](std::size_t c) {
        Chunk& chunk = chunks[c];
        LineSplitter lines(text, bounds[c], bounds[c + 1]);
        std::string_view line;
        const char* limit = nullptr;
        for (std::size_t start = bounds[c]; lines.next(line, limit); start = lines.position()) {
            ++chunk.lines;
            line = trimBlanks(line);
            if (!line.empty() && line.front() == '[') {
                chunk.headers.push_back({line, chunk.lines, start, lines.position()});
            }
        }
    });

    std::vector<HeaderLine> headers;
    int before = 0;
    for (Chunk& chunk : chunks) {
        for (HeaderLine& h : chunk.headers) {
            h.lineNumber += before;
            headers.push_back(h);
        }
        before += chunk.lines;
    }
    return headers;
}

std::string_view headerName(std::string_view header) {
    const std::string_view afterBracket = header.substr(1);
    return afterBracket.substr(0, afterBracket.find(']'));
}

Section::Kind headerKind(std::string_view header) {
    const std::string_view name = headerName(header);
    if (name.empty()) {
        return Section::Kind::Stop;
    }
    if (equalsIgnoringCase(name, kHotKeySectionName)) {
        return Section::Kind::HotKeys;
    }
    return name.front() == '*' ? Section::Kind::Stop : Section::Kind::List;
}

// Large texts are read on several threads: the text is cut into sections at its headers, each
// section is read on its own, and the results are then taken over in the order of the text.
class Importer {
public:
    Importer(Configuration& config, const ImportLineHandler& onLineError, std::size_t threads)
        : config_(config), onLineError_(onLineError), threads_(threads) {}

    // The texts point into `text` where they can (see SectionReader::textOf), which the import
    // therefore changes: it is the import's own copy.
    ListImportResult run(SharedBytes& text) {
        const std::size_t threads = threads_ != 0 ? threads_ : threadsForBytes(text.size());
        std::vector<Section> sections = cutIntoSections(text.view(), threads);
        readSections(text, sections, threads);
        for (Section& s : sections) {
            if (!takeOver(s)) {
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
    static std::vector<Section> cutIntoSections(std::string_view text, std::size_t threads) {
        const std::vector<HeaderLine> headers = findHeaders(text, threads);
        std::vector<Section> sections(headers.size() + 1);
        sections[0].end = headers.empty() ? text.size() : headers[0].start;
        for (std::size_t i = 0; i < headers.size(); ++i) {
            Section& s = sections[i + 1];
            s.kind = headerKind(headers[i].line);
            s.header = headers[i].line;
            s.headerLine = headers[i].lineNumber;
            s.begin = headers[i].next;
            s.end = i + 1 < headers.size() ? headers[i + 1].start : text.size();
        }
        return sections;
    }

    // Each thread reads a run of neighbouring sections of about the same number of bytes.
    static void readSections(SharedBytes& text, std::vector<Section>& sections,
                             std::size_t threads) {
        std::vector<std::size_t> ends;
        for (const Section& s : sections) {
            ends.push_back(s.end);
        }
        runOverRuns(ends, threads, [&](std::size_t first, std::size_t last) {
            SectionReader reader(text);
            for (std::size_t i = first; i < last; ++i) {
                reader.read(sections[i]);
            }
        });
    }

    // Takes over what a section read, in the order of the text: its header, then its line
    // errors (each may cancel, keeping what was read before that line), then its records.
    // False when the import ends with this section.
    bool takeOver(Section& s) {
        if (!s.header.empty() && !header(s)) {
            result_.lineNumber = s.headerLine;
            return false;
        }
        for (Section::LineError& e : s.errors) {
            if (!onLineError_ || onLineError_(ImportLineError{e.lineNumber, e.message, e.line})) {
                ++result_.skippedLines;
                continue;
            }
            result_.status = ListImportResult::Status::Cancelled;
            result_.lineNumber = e.lineNumber;
            backTo(s, e);
            keepRecords(s);
            return false;
        }
        keepRecords(s);
        return true;
    }

    static void backTo(Section& s, Section::LineError& e) {
        s.items.resize(std::min(s.items.size(), e.records));
        if (e.lastItem) {
            s.items.back() = std::move(*e.lastItem);
        }
        s.keys.resize(std::min(s.keys.size(), e.records));
        if (e.lastKey) {
            s.keys.back() = std::move(*e.lastKey);
        }
    }

    // A section's first item line replaces the list's items, its first hot key line the hot
    // keys; a section without such lines leaves them.
    void keepRecords(Section& s) {
        if (s.kind == Section::Kind::List && !s.items.empty()) {
            config_.lists[static_cast<std::size_t>(list_)].items = std::move(s.items);
        } else if (s.kind == Section::Kind::HotKeys && !s.keys.empty()) {
            config_.hotKeys = std::move(s.keys);
            hotKeysRead_ = true;
        }
    }

    bool stop(const char* message, std::string_view detail) {
        result_.status = ListImportResult::Status::Stopped;
        result_.message = message;
        result_.detail = std::string(detail);
        return false;
    }

    bool header(const Section& s) {
        const std::string_view name = headerName(s.header);
        switch (s.kind) {
        case Section::Kind::Stop:
            return name.empty() ? stop(kNoName, {}) : stop(kNameStartsWithStar, s.header);
        case Section::Kind::HotKeys:
            return true;
        case Section::Kind::None:
        case Section::Kind::List:
            break;
        }
        // The name as the list will hold it; looking up the cut name keeps names unique.
        const std::string_view stored = name.substr(0, CommandList::kMaxNameLength);
        int list = findList(config_, stored);
        if (list < 0) {
            list = createList(config_, stored, ListDefaults::Import);
            if (list < 0) {
                return stop(kTooManyLists, s.header);
            }
        }
        list_ = list;
        return true;
    }

    Configuration& config_;
    const ImportLineHandler& onLineError_;
    std::size_t threads_;
    ListImportResult result_;
    int list_ = -1;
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
                               const ImportLineHandler& onLineError, std::size_t threads) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (text.view().starts_with(kUtf8Mark)) {
        SharedBytes ansi = SharedBytes::copyOf(utf8ToAnsi(text.view().substr(kUtf8Mark.size())));
        return Importer(config, onLineError, threads).run(ansi);
    }
    return Importer(config, onLineError, threads).run(text);
}

} // namespace

ListImportResult importListsText(Configuration& config, std::string_view text,
                                 const ImportLineHandler& onLineError, std::size_t threads) {
    SharedBytes copy = SharedBytes::copyOf(text);
    return importInPlace(config, copy, onLineError, threads);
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
    return importInPlace(config, *text, onLineError, 0);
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
