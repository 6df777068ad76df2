#include "lists/ListTextImport.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "lists/LineSplitter.h"
#include "lists/ListModel.h"
#include "lists/ListTextFormat.h"
#include "shared/AnsiCodec.h"
#include "shared/AtomicFile.h"
#include "shared/ByteSearch.h"
#include "shared/Limits.h"
#include "shared/Parallel.h"
#include "shared/TextCase.h"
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

// A line error met while reading ahead, kept small until its turn comes: where its line is,
// its message, and what the section held when it was met (a Cancel there keeps that). The line
// stays in the text as it was: a line in error is never cut into fields.
struct PendingError {
    static constexpr std::uint32_t kUnchanged = UINT32_MAX; // the last record never changed after

    std::size_t position = 0;      // where the line, without blanks around it, starts in the text
    const char* message = nullptr; // one of the line messages
    int lineNumber = 0;
    std::uint32_t recordLines = 0;       // item or hot key lines read before it in the section
    std::uint32_t snapshot = kUnchanged; // the last of them as it was then, in the section
    std::uint16_t length = 0;            // of the line, at most kMaxLineLength
};

// The lines from a header (or the start of the text) to the next header.
struct Section {
    enum class Kind { None, HotKeys, List, Stop };
    enum class State {
        Unread, // read on the calling thread when its turn comes
        Paused, // read ahead up to `resumeAt`; the rest is read when its turn comes
        Read,
    };
    // The section runs to the next header, wherever that is.
    static constexpr std::size_t kOpenEnd = std::numeric_limits<std::size_t>::max();

    Kind kind = Kind::None;
    std::string_view header; // the header line, without blanks around it; empty for None
    int headerLine = 0;      // its number, or 0: the section's lines are numbered from here on
    std::size_t start = 0;   // where the header line starts
    std::size_t begin = 0;   // where its first line after the header starts
    std::size_t end = 0;     // where the next header starts, or kOpenEnd
    State state = State::Unread;

    std::vector<ListItem> items;
    std::vector<HotKeyRecord> keys;
    std::vector<PendingError> errors;
    std::vector<ListItem> itemSnapshots;
    std::vector<HotKeyRecord> keySnapshots;

    // Where a paused reading goes on.
    std::size_t resumeAt = 0;
    int resumeLine = 0;
    int resumeIndex = -1;

    // Item or hot key lines read; past the format's limit each replaced the last record.
    std::uint32_t recordLines = 0;

    std::size_t records() const { return kind == Kind::HotKeys ? keys.size() : items.size(); }
    // The records that `lines` record lines leave, and those they dropped on the way.
    std::size_t recordsAfter(std::uint32_t lines) const {
        const std::size_t limit = kind == Kind::HotKeys ? Configuration::kSlots : kMaxItems;
        return std::min<std::size_t>(lines, limit);
    }
    std::size_t droppedAfter(std::uint32_t lines) const { return lines - recordsAfter(lines); }
};

// Reads the lines of one section into its records; it changes nothing else. Texts end in place
// in the text (see textOf), each on its own thread's sharer and pool.
//
// Ahead of its turn (on a worker thread) it keeps the line errors it meets and the state a
// Cancel at each would go back to; it stops once what it holds passes its budget. In its turn
// (on the calling thread) it hands each line error on as it meets it.
class SectionReader {
public:
    // Asked about a line error in its turn: true goes on, false stops the import.
    using LineErrorHandler = std::function<bool(const ImportLineError&)>;

    explicit SectionReader(SharedBytes& text) : text_(text), sharer_(text) {}

    // Reads the section ahead of its turn, unless this reader already holds more than `budget`
    // bytes of records, errors and copies; it is then left Paused where that happened. Line
    // errors may take only an eighth of it: they are shown one by one in their turn anyway, so
    // reading them ahead gains little. Once `abandon` is set (by another thread), it is left
    // Paused at the next line too: what it would read is no longer needed.
    void readAhead(Section& s, std::size_t budget, const std::atomic<bool>* abandon = nullptr) {
        live_ = nullptr;
        progress_ = nullptr;
        budget_ = budget;
        abandon_ = abandon;
        read(s, s.begin, s.headerLine, -1);
        abandon_ = nullptr;
    }

    // Reads the section, or the rest of a paused one, in its turn. False when the handler
    // stopped the import: the section then holds what was read before that line.
    bool readInTurn(Section& s, const LineErrorHandler& onError,
                    const std::function<bool(std::size_t)>& progress) {
        live_ = &onError;
        progress_ = &progress;
        budget_ = std::numeric_limits<std::size_t>::max();
        stopped_ = false;
        if (s.state == Section::State::Paused) {
            read(s, s.resumeAt, s.resumeLine, s.resumeIndex);
        } else {
            read(s, s.begin, s.headerLine, -1);
        }
        return !stopped_;
    }

    // The number of the last line read.
    int lineNumber() const { return lineNumber_; }

private:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    void read(Section& s, std::size_t from, int lineNumber, int index) {
        section_ = &s;
        index_ = index;
        lineNumber_ = lineNumber;
        waitingForSnapshot_ = kNone;
        const std::size_t to = s.end == Section::kOpenEnd ? text_.size() : s.end;
        LineSplitter lines(text_.view(), from, to);
        std::string_view line;
        for (std::size_t start = from;; start = lines.position()) {
            if (held_ + errorBytes_ > budget_ || errorBytes_ > budget_ / 8 ||
                (abandon_ != nullptr && abandon_->load(std::memory_order_relaxed))) {
                s.state = Section::State::Paused;
                s.resumeAt = start;
                s.resumeLine = lineNumber_;
                s.resumeIndex = index_;
                return;
            }
            // A long section read in its turn says how far it has come, and may be stopped.
            if (progress_ != nullptr && ++linesSinceReport_ == kLinesBetweenReports) {
                linesSinceReport_ = 0;
                if (!(*progress_)(start)) {
                    stopped_ = true;
                    return;
                }
            }
            if (!lines.next(line, lineLimit_)) {
                break;
            }
            line = trimBlanks(line);
            if (!line.empty() && line.front() == '[') {
                s.end = start; // the next header: only a section with an open end meets one
                break;
            }
            ++lineNumber_;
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
                s.state = Section::State::Read;
                return;
            }
            if (stopped_) {
                return;
            }
        }
        if (s.end == Section::kOpenEnd) {
            s.end = text_.size();
        }
        s.state = Section::State::Read;
    }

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

    void lineError(const char* message, std::string_view line) {
        if (live_ != nullptr) {
            stopped_ = !(*live_)(ImportLineError{lineNumber_, message, line});
            return;
        }
        Section& s = *section_;
        const std::size_t room = s.errors.capacity();
        PendingError& e = s.errors.emplace_back();
        errorBytes_ += (s.errors.capacity() - room) * sizeof(PendingError);
        e.position = static_cast<std::size_t>(line.data() - text_.data());
        e.message = message;
        e.lineNumber = lineNumber_;
        e.length = static_cast<std::uint16_t>(line.size());
        e.recordLines = s.recordLines;
        if (e.recordLines > 0 && waitingForSnapshot_ == kNone) {
            waitingForSnapshot_ = s.errors.size() - 1;
        }
    }

    // Before the last record changes: the errors met since it last changed get a copy of it as
    // it was, for a Cancel there. Most errors never need one, so it is taken only now.
    void beforeChangingLast() {
        if (waitingForSnapshot_ == kNone) {
            return;
        }
        Section& s = *section_;
        std::size_t snapshot = 0;
        if (s.kind == Section::Kind::HotKeys) {
            snapshot = s.keySnapshots.size();
            const std::size_t room = s.keySnapshots.capacity();
            s.keySnapshots.push_back(s.keys.back());
            counted(s.keySnapshots, room);
        } else {
            snapshot = s.itemSnapshots.size();
            const std::size_t room = s.itemSnapshots.capacity();
            s.itemSnapshots.push_back(copyOf(s.items.back()));
            counted(s.itemSnapshots, room);
        }
        for (std::size_t i = waitingForSnapshot_; i < s.errors.size(); ++i) {
            s.errors[i].snapshot = static_cast<std::uint32_t>(snapshot);
        }
        waitingForSnapshot_ = kNone;
    }

    // A copy of a text read here that takes its reference from this thread's stock when it
    // points into the text: copies made on several threads at once then share no counter.
    Text copyOf(const Text& t) {
        const auto at = reinterpret_cast<std::uintptr_t>(t.data());
        const auto begin = reinterpret_cast<std::uintptr_t>(text_.data());
        if (!t.empty() && t.size() <= text_.size() && at >= begin &&
            at - begin <= text_.size() - t.size()) {
            return sharer_.share(t.data(), t.size());
        }
        return t;
    }

    ListItem copyOf(const ListItem& item) {
        // Every member is copied here; one added to these records must be added here too.
        static_assert(sizeof(CommandRecord) == 3 * sizeof(std::uint32_t) + 2 * sizeof(Text) + 4);
        static_assert(sizeof(ListItem) ==
                      ListItem::kFixedSize + 3 * sizeof(Text) + 3 * sizeof(CommandRecord));
        ListItem copy;
        copy.fixed = item.fixed;
        copy.label = copyOf(item.label);
        copy.toolTip = copyOf(item.toolTip);
        copy.iconSpec = copyOf(item.iconSpec);
        for (std::size_t i = 0; i < copy.commands.size(); ++i) {
            const CommandRecord& from = item.commands[i];
            CommandRecord& to = copy.commands[i];
            to.showState = from.showState;
            to.commandText = copyOf(from.commandText);
            to.workFolder = copyOf(from.workFolder);
            to.topMost = from.topMost;
            to.switchToIfActive = from.switchToIfActive;
        }
        return copy;
    }

    // Before a record is added: the one that was last stays as the errors saw it.
    void beforeAdding() { waitingForSnapshot_ = kNone; }

    // Counts the room a record vector took to grow.
    template <typename Record>
    void counted(const std::vector<Record>& records, std::size_t roomBefore) {
        held_ += (records.capacity() - roomBefore) * sizeof(Record);
    }

    void hotKey(std::string_view line) {
        if (!isDigit(line.front())) {
            lineError(kHotKeyNotDigit, line);
            return;
        }
        // From the 150th on, each line replaces the last hot key.
        index_ = std::min(index_ + 1, kLastHotKeyIndex);
        ++section_->recordLines;
        std::vector<HotKeyRecord>& keys = section_->keys;
        if (keys.size() > static_cast<std::size_t>(index_)) {
            beforeChangingLast();
        } else {
            beforeAdding();
        }
        const std::size_t room = keys.capacity();
        keys.resize(static_cast<std::size_t>(index_) + 1);
        counted(keys, room);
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
            beforeChangingLast();
            commandField(line.substr(1), current.commands[ListItem::Left]);
            return;
        case 'M':
            beforeChangingLast();
            commandField(line.substr(1), current.commands[ListItem::Middle]);
            return;
        case 'R':
            beforeChangingLast();
            commandField(line.substr(1), current.commands[ListItem::Right]);
            return;
        case 'F':
            beforeChangingLast();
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
        ++section_->recordLines;
        std::vector<ListItem>& items = section_->items;
        if (items.size() > static_cast<std::size_t>(index_)) {
            beforeChangingLast();
            items.pop_back();
        } else {
            beforeAdding();
        }
        const std::size_t room = items.capacity();
        ListItem& entry = items.emplace_back();
        counted(items, room);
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
    static constexpr int kLinesBetweenReports = 8192;

    const LineErrorHandler* live_ = nullptr; // in its turn: where line errors go
    const std::function<bool(std::size_t)>* progress_ = nullptr; // in its turn
    const std::atomic<bool>* abandon_ = nullptr;                 // ahead of its turn
    int linesSinceReport_ = 0;
    bool stopped_ = false;
    std::size_t held_ = 0;       // bytes of records and their copies read ahead
    std::size_t errorBytes_ = 0; // bytes of line errors read ahead
    std::size_t budget_ = 0;
    std::size_t waitingForSnapshot_ = kNone; // the first error whose snapshot is not taken yet
};

// A header line in the text, as the look through the text finds it.
struct HeaderLine {
    std::string_view line; // without blanks around it
    int lineNumber = 0;    // within its chunk of the text, until the chunks are put together
    std::size_t start = 0; // where the line starts
    std::size_t next = 0;  // where the line after it starts
};

// The headers found in a stretch of the text that starts where a line starts.
struct LookAhead {
    std::vector<HeaderLine> headers; // with their line numbers in the whole text
    std::size_t end = 0;             // where the stretch looked through ends
    bool endsAtHeader = false;       // too many headers: `end` is where the next one starts
    int linesBeforeEnd = 0;          // then: the number of lines before it
    // From the start of the text: the lines before the first header as read on each thread,
    // up to the chunk that holds that header, with the number of lines each read (see
    // lookAhead).
    std::vector<Section> headerless;
    std::vector<int> headerlessLines;
};

// Where the line after the one at `at` starts (the end of the text after the last line).
std::size_t nextLineStart(std::string_view text, std::size_t at) {
    const std::size_t newline = at < text.size() ? text.find('\n', at) : text.npos;
    return newline == text.npos ? text.size() : newline + 1;
}

// Where the first line or piece of a line at or after `at` starts, given `base`, where the line
// that holds `at` starts (or a piece of it does). From there, the pieces of its line follow every
// kMaxLineLength bytes while the line goes on, so a long line is cut between threads without
// being looked through to its end.
std::size_t nextLineOrPieceStart(std::string_view text, std::size_t base, std::size_t at) {
    const char* begin = text.data();
    const std::size_t piece =
        base + (at - base + kMaxLineLength - 1) / kMaxLineLength * kMaxLineLength;
    // The line must go on past that piece's start (its "\r" aside) for a piece to start there;
    // only the bytes up to it are looked at.
    const std::size_t window = std::min(text.size() - at, piece - at + 2);
    const std::size_t newline = at + findByte(begin + at, window, '\n');
    if (newline == at + window) {
        return std::min(piece, text.size());
    }
    const bool pieceBeforeEnd = piece < newline && !(piece + 1 == newline && text[piece] == '\r');
    return pieceBeforeEnd ? piece : newline + 1;
}

// Where the chunks of a stretch from `from` to `to` (both where a line or a piece of one starts)
// start: about evenly apart, each where a line or a piece of one starts. Each chunk's thread
// looks for the last line end in its own even share, so that a text of one long line is looked
// through once in all, and in parallel; then, once the chunk before has told it where it starts,
// it tells the next one where that one starts. A chunk waits only for the one before it, and
// only for the few steps that one takes after its own search.
class ChunkStarts {
public:
    ChunkStarts(std::string_view text, std::size_t from, std::size_t to, std::size_t parts)
        : text_(text), to_(to), even_(parts + 1), starts_(parts) {
        for (std::size_t i = 0; i <= parts; ++i) {
            even_[i] = from + (to - from) * i / parts;
        }
        for (std::atomic<std::size_t>& start : starts_) {
            start.store(kUnknown, std::memory_order_relaxed);
        }
        starts_[0].store(from, std::memory_order_relaxed);
    }

    // On the thread of chunk c: where it starts and where it ends.
    std::pair<std::size_t, std::size_t> find(std::size_t c) {
        const bool last = c + 1 == starts_.size();
        std::size_t newline = std::string_view::npos; // the last line end in the share
        if (!last) {
            const std::size_t n = even_[c + 1] - even_[c];
            const std::size_t at = findLastByte(text_.data() + even_[c], n, '\n');
            newline = at < n ? even_[c] + at : std::string_view::npos;
        }
        std::size_t start = starts_[c].load(std::memory_order_acquire);
        while (start == kUnknown) {
            starts_[c].wait(kUnknown, std::memory_order_acquire);
            start = starts_[c].load(std::memory_order_acquire);
        }
        if (last) {
            return {start, to_};
        }
        // The start is at or after the share's: a line end before it changes nothing.
        const std::size_t at = std::max(start, even_[c + 1]);
        std::size_t next = start;
        if (at > start) {
            const std::size_t base =
                newline != std::string_view::npos && newline >= start ? newline + 1 : start;
            next = nextLineOrPieceStart(text_, base, at);
        }
        next = std::min(to_, next);
        starts_[c + 1].store(next, std::memory_order_release);
        starts_[c + 1].notify_one();
        return {start, next};
    }

private:
    static constexpr std::size_t kUnknown = std::numeric_limits<std::size_t>::max();

    std::string_view text_;
    std::size_t to_;
    std::vector<std::size_t> even_;
    std::vector<std::atomic<std::size_t>> starts_;
};

// Looks through about `bytes` of the text from `from` (where line `linesBefore` + 1 starts) for
// at most about `maxHeaders` headers, on several threads: each takes a chunk of whole lines and
// numbers them from 1; the numbers are then made continuous. A chunk that finds too many stops
// there, and so does the stretch.
//
// From the start of the text, each thread first reads the lines of its chunk as lines before
// any header (they only give line errors: no state passes from one to the next), up to the
// chunk's first header, holding what a reading thread may (at least `minHeldBytes`): those of
// the chunks up to the one with the text's first header are the section before it, and the text
// is looked through once. A chunk that meets a header tells the chunks after it to stop doing so.
LookAhead lookAhead(SharedBytes& image, std::size_t from, int linesBefore, std::size_t bytes,
                    std::size_t maxHeaders, std::size_t threads, std::size_t minHeldBytes) {
    const std::string_view text = image.view();
    const std::size_t limit =
        bytes >= text.size() - from ? text.size() : nextLineStart(text, from + bytes);
    ChunkStarts starts(text, from, limit, threads);

    struct Chunk {
        std::vector<HeaderLine> headers;
        int lines = 0;
        bool full = false;
        std::size_t stop = 0;
        Section headerless;
    };
    const std::size_t cap = std::max<std::size_t>(1, maxHeaders / threads);
    std::vector<Chunk> chunks(threads);
    const bool headerless = from == 0;
    std::vector<std::atomic<bool>> headerBefore(threads);
    runOnThreads(threads, [&](std::size_t c) {
        Chunk& chunk = chunks[c];
        const auto [begin, end] = starts.find(c);
        std::size_t at = begin;
        if (headerless) {
            Section& part = chunk.headerless;
            part.start = part.begin = begin;
            part.end = end;
            SectionReader reader(image);
            reader.readAhead(part, std::max(minHeldBytes, part.end - part.begin), &headerBefore[c]);
            chunk.lines = reader.lineNumber();
            if (part.state != Section::State::Read) {
                at = part.resumeAt; // the rest is only looked through for headers
            } else {
                at = part.end;
                if (at < end) { // at a header
                    for (std::size_t later = c + 1; later < threads; ++later) {
                        headerBefore[later].store(true, std::memory_order_relaxed);
                    }
                }
            }
        }
        LineSplitter lines(text, at, end);
        std::string_view line;
        const char* lineLimit = nullptr;
        for (std::size_t start = at; lines.next(line, lineLimit); start = lines.position()) {
            line = trimBlanks(line);
            if (!line.empty() && line.front() == '[') {
                if (chunk.headers.size() == cap) {
                    chunk.full = true;
                    chunk.stop = start;
                    return;
                }
                chunk.headers.push_back({line, chunk.lines + 1, start, lines.position()});
            }
            ++chunk.lines;
        }
    });

    LookAhead found;
    found.end = limit;
    int before = linesBefore;
    for (std::size_t c = 0; headerless && c < threads; ++c) {
        found.headerless.push_back(std::move(chunks[c].headerless));
        found.headerlessLines.push_back(chunks[c].lines);
        if (!chunks[c].headers.empty()) {
            break;
        }
    }
    for (Chunk& chunk : chunks) {
        for (HeaderLine& h : chunk.headers) {
            h.lineNumber += before;
            found.headers.push_back(h);
        }
        before += chunk.lines;
        if (chunk.full) {
            found.end = chunk.stop;
            found.endsAtHeader = true;
            found.linesBeforeEnd = before;
            break;
        }
    }
    return found;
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

// Large texts are read on several threads: the text is cut into sections at its headers, the
// sections are read on their own, and what they read is then taken over in the order of the
// text. Only a bounded stretch of the text is read ahead at a time, so what waits to be taken
// over (records, line errors, headers) stays bounded whatever the text holds; a section longer
// than that stretch, or one whose reader ran out of room, is read (on) when its turn comes.
class Importer {
public:
    Importer(Configuration& config, const ImportLineHandler& onLineError, std::size_t threads,
             const ImportLookAhead& lookAhead, const listtext::Progress& progress)
        : config_(config), onLineError_(onLineError), threads_(threads), lookAhead_(lookAhead),
          progress_(progress) {}

    // The texts point into `text` where they can (see SectionReader::textOf), which the import
    // therefore changes: it is the import's own copy.
    ListImportResult run(SharedBytes& text) {
        text_ = text.view();
        const std::size_t threads = threads_ != 0 ? threads_ : threadsForBytes(text.size());
        const std::size_t maxBytes = std::max<std::size_t>(1, lookAhead_.bytes);
        SectionReader inTurn(text);
        const SectionReader::LineErrorHandler ask = [this](const ImportLineError& e) {
            return askAbout(e);
        };
        report_ = [this](std::size_t done) { return reportProgress(done); };

        std::size_t from = 0;
        int linesBefore = 0;
        std::size_t bytes = maxBytes;
        bool goOn = true;
        while (goOn) {
            // A short stretch is not worth more threads than its bytes fill.
            const std::size_t perThread = std::max<std::size_t>(1, lookAhead_.bytesPerThread);
            const std::size_t span = std::min(bytes, text.size() - from);
            const std::size_t stretchThreads =
                std::clamp<std::size_t>(span / perThread, 1, threads);
            LookAhead found = lookAhead(text, from, linesBefore, bytes, lookAhead_.headers,
                                        stretchThreads, lookAhead_.minHeldBytes);
            // Many headers in a short stretch: the next one is made about as long as half as
            // many headers take as it may hold; otherwise it may grow again.
            if (found.endsAtHeader) {
                const std::size_t perHeader =
                    (found.end - from) / std::max<std::size_t>(1, found.headers.size()) + 1;
                bytes = std::clamp<std::size_t>(perHeader * (lookAhead_.headers / 2), 1, maxBytes);
            } else {
                bytes = std::min(maxBytes, bytes * 2);
            }
            std::vector<Section>& sections = cutIntoSections(text.view(), from, found);
            // One section longer than the stretch: it is read in its turn, up to the next header.
            const bool longSection =
                sections.size() == 1 && sections.back().end == Section::kOpenEnd;
            if (!longSection) {
                if (sections.back().end == Section::kOpenEnd) {
                    // Where it ends is not known yet: it is read with the next stretch.
                    from = sections.back().start;
                    linesBefore = sections.back().headerLine - 1;
                    sections.pop_back();
                } else {
                    from = found.end;
                    linesBefore = found.linesBeforeEnd;
                }
                readAhead(text, sections, stretchThreads, found);
            }
            for (Section& s : sections) {
                if (s.start >= nextReport_ && !reportProgress(s.start)) {
                    goOn = false;
                    break;
                }
                if (!takeOver(s, inTurn, ask)) {
                    goOn = false;
                    break;
                }
            }
            if (longSection) {
                from = sections.back().end;
                linesBefore = inTurn.lineNumber();
            }
            goOn = goOn && from < text.size();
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
    // The sections that start in the stretch; the last one's end is open when the next header
    // lies beyond it.
    std::vector<Section>& cutIntoSections(std::string_view text, std::size_t from,
                                          const LookAhead& found) {
        // The room of the last stretch's sections is used again.
        std::vector<Section>& sections = sections_;
        sections.clear();
        if (from == 0 && (found.headers.empty() || found.headers.front().start != 0)) {
            sections.emplace_back(); // the lines before the first header
        }
        for (const HeaderLine& h : found.headers) {
            Section& s = sections.emplace_back();
            s.kind = headerKind(h.line);
            s.header = h.line;
            s.headerLine = h.lineNumber;
            s.start = h.start;
            s.begin = h.next;
        }
        for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
            sections[i].end = sections[i + 1].start;
        }
        const bool endKnown = found.endsAtHeader || found.end == text.size();
        sections.back().end = endKnown ? found.end : Section::kOpenEnd;
        return sections;
    }

    // Each thread reads a run of neighbouring sections of about the same number of bytes. What
    // it may hold is about as much as the text it reads; past that, the rest waits for its turn.
    void readAhead(SharedBytes& text, std::vector<Section>& sections, std::size_t threads,
                   LookAhead& found) const {
        std::size_t skip = 0;
        if (!sections.empty() && sections.front().kind == Section::Kind::None) {
            takeHeaderless(sections.front(), found);
            skip = 1;
        }
        if (skip == sections.size()) {
            return;
        }
        std::vector<std::size_t> ends;
        const std::size_t first = sections[skip].start;
        for (std::size_t i = skip; i < sections.size(); ++i) {
            ends.push_back(sections[i].end - first);
        }
        runOverRuns(ends, threads, [&](std::size_t runBegin, std::size_t runEnd) {
            if (runBegin == runEnd) {
                return;
            }
            const std::size_t begin = runBegin + skip;
            const std::size_t end = runEnd + skip;
            const std::size_t runBytes = sections[end - 1].end - sections[begin].start;
            const std::size_t budget = std::max(lookAhead_.minHeldBytes, runBytes);
            SectionReader reader(text);
            for (std::size_t i = begin; i < end; ++i) {
                reader.readAhead(sections[i], budget);
                if (sections[i].state != Section::State::Read) {
                    break;
                }
            }
        });
    }

    // The lines before the first header only give line errors: no record and no state passes
    // from one line to the next. The look for headers read them in the parts it cut the text
    // into for its threads (see lookAhead); here the parts' errors are put together in the
    // order of the text, numbered on from the lines of the parts before. A part that ran out of
    // room leaves the section paused there, and what later parts read is dropped: the rest is
    // read in its turn, as on one thread.
    static void takeHeaderless(Section& s, LookAhead& found) {
        std::vector<Section>& parts = found.headerless;
        std::size_t errors = 0;
        for (const Section& part : parts) {
            errors += part.errors.size();
        }
        s.errors.reserve(errors);
        int before = s.headerLine;
        for (std::size_t i = 0; i < parts.size() && parts[i].start < s.end; ++i) {
            for (PendingError& e : parts[i].errors) {
                e.lineNumber += before;
                s.errors.push_back(e);
            }
            if (parts[i].state != Section::State::Read) {
                s.state = Section::State::Paused;
                s.resumeAt = parts[i].resumeAt;
                s.resumeLine = before + parts[i].resumeLine;
                s.resumeIndex = -1;
                return;
            }
            before += found.headerlessLines[i];
        }
        s.state = Section::State::Read;
    }

    // How far the import has come, at most every so many bytes; false when it is to stop.
    bool reportProgress(std::size_t done) {
        constexpr std::size_t kBytesBetweenReports = 256 * 1024;
        nextReport_ = done + kBytesBetweenReports;
        if (!progress_ || progress_(done, text_.size())) {
            return true;
        }
        result_.status = ListImportResult::Status::Interrupted;
        return false;
    }

    // A line error in its turn: true skips the line, false cancels the import.
    bool askAbout(const ImportLineError& e) {
        if (!onLineError_ || onLineError_(e)) {
            ++result_.skippedLines;
            return true;
        }
        result_.status = ListImportResult::Status::Cancelled;
        result_.lineNumber = e.lineNumber;
        return false;
    }

    // Takes over what a section read, in the order of the text: its header, then its line
    // errors (each may cancel, keeping what was read before that line), then what it did not
    // read ahead, then its records. False when the import ends with this section.
    bool takeOver(Section& s, SectionReader& inTurn, const SectionReader::LineErrorHandler& ask) {
        if (!s.header.empty() && !header(s)) {
            result_.lineNumber = s.headerLine;
            return false;
        }
        for (const PendingError& e : s.errors) {
            const ImportLineError shown{e.lineNumber, e.message,
                                        text_.substr(e.position, e.length)};
            if (!askAbout(shown)) {
                backTo(s, e);
                keepRecords(s);
                return false;
            }
        }
        std::vector<PendingError>().swap(s.errors);
        std::vector<ListItem>().swap(s.itemSnapshots);
        std::vector<HotKeyRecord>().swap(s.keySnapshots);
        if (s.state != Section::State::Read && !inTurn.readInTurn(s, ask, report_)) {
            keepRecords(s);
            return false;
        }
        keepRecords(s);
        return true;
    }

    static void backTo(Section& s, const PendingError& e) {
        s.recordLines = e.recordLines;
        if (s.kind == Section::Kind::HotKeys) {
            s.keys.resize(std::min(s.keys.size(), s.recordsAfter(e.recordLines)));
            if (e.snapshot != PendingError::kUnchanged) {
                s.keys.back() = std::move(s.keySnapshots[e.snapshot]);
            }
        } else if (s.kind == Section::Kind::List) {
            s.items.resize(std::min(s.items.size(), s.recordsAfter(e.recordLines)));
            if (e.snapshot != PendingError::kUnchanged) {
                s.items.back() = std::move(s.itemSnapshots[e.snapshot]);
            }
        }
    }

    // A section's first item line replaces the list's items, its first hot key line the hot
    // keys; a section without such lines leaves them.
    void keepRecords(Section& s) {
        result_.droppedRecords += s.droppedAfter(s.recordLines);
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
    ImportLookAhead lookAhead_;
    const listtext::Progress& progress_;
    std::function<bool(std::size_t)> report_;
    std::size_t nextReport_ = 0;
    std::string_view text_;
    std::vector<Section> sections_; // of the stretch being read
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
// and every accented letter would come in as two or three wrong ones. The text read is then
// let go, so that only the converted one is held.
ListImportResult importInPlace(Configuration& config, SharedBytes text,
                               const ImportLineHandler& onLineError, std::size_t threads,
                               const ImportLookAhead& lookAhead, const Progress& progress) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (text.view().starts_with(kUtf8Mark)) {
        SharedBytes ansi = SharedBytes::copyOf(utf8ToAnsi(text.view().substr(kUtf8Mark.size())));
        text = SharedBytes();
        return Importer(config, onLineError, threads, lookAhead, progress).run(ansi);
    }
    return Importer(config, onLineError, threads, lookAhead, progress).run(text);
}

} // namespace

ListImportResult importListsText(Configuration& config, std::string_view text,
                                 const ImportLineHandler& onLineError, std::size_t threads,
                                 const ImportLookAhead& lookAhead, const Progress& progress) {
    return importInPlace(config, SharedBytes::copyOf(text), onLineError, threads, lookAhead,
                         progress);
}

ListImportResult importListsFile(Configuration& config, const std::string& path,
                                 const ImportLineHandler& onLineError, const Progress& progress) {
    std::uint64_t size = 0;
    // A text larger than any the import takes is not read at all.
    std::optional<SharedBytes> text = readFileImage(
        path,
        [](std::uint64_t all) {
            return all > kLargestImportText ? 0 : static_cast<std::size_t>(all);
        },
        // On as many threads as then look through it: the copy from the system's cache is
        // most of the import's time for a text of few lines.
        size, nullptr, std::numeric_limits<std::size_t>::max());
    if (!text || size > kLargestImportText) {
        ListImportResult result;
        result.status = ListImportResult::Status::CannotOpen;
        result.message = kCannotAccessFile;
        result.detail = path;
        if (text) {
            result.reason = std::strerror(EFBIG);
        }
        return result;
    }
    return importInPlace(config, std::move(*text), onLineError, 0, ImportLookAhead{}, progress);
}

ListImportResult importLists(Configuration& config, const std::string& path, UserInterface& ui) {
    const std::unique_ptr<ProgressNotice> notice = ui.startProgress("Import from text");
    const ListImportResult result = importListsFile(
        config, path,
        [&ui](const ImportLineError& error) {
            return ui.askOkCancel(kLineMessageTitle, error.text());
        },
        [&notice](std::size_t done, std::size_t total) { return notice->update(done, total); });
    if (result.status == ListImportResult::Status::Interrupted) {
        return result; // the caller takes back what it changed: nothing to tell
    }
    if (result.status == ListImportResult::Status::CannotOpen) {
        ui.showPathMessage(result.message, result.reason.empty()
                                               ? result.detail
                                               : result.detail + "\r" + result.reason);
    } else if (result.status == ListImportResult::Status::Stopped) {
        ui.showMessage(result.message, result.detail); // the line, as the file holds it
    }
    // What was read stays, however the import ended; so do the losses.
    if (result.droppedRecords > 0) {
        ui.showMessage(droppedRecordsMessage(result.droppedRecords));
    }
    return result;
}

std::optional<ListImportResult> importLists(Configuration& config, UserInterface& ui) {
    const std::optional<std::string> chosen = ui.chooseOpenFile("Import from text", fileFilters());
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    return importLists(config, *chosen, ui);
}

} // namespace tarn
