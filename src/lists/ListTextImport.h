#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/Configuration.h"
#include "lists/ListTextFormat.h"

namespace tarn {

class UserInterface;

// A line the import cannot use.
struct ImportLineError {
    int lineNumber = 0;       // 1-based; comments and empty lines count
    std::string_view message; // one of the line messages of ListTextFormat.h, ending in "\r"
    std::string_view line;    // the line, without its line end and outer blanks

    // "Line: %i %s%s" filled with the number, the message and the line.
    std::string text() const;
};

// Decides about a line error: true skips the line and goes on (OK), false stops (Cancel).
using ImportLineHandler = std::function<bool(const ImportLineError&)>;

struct ListImportResult {
    enum class Status {
        Done,       // to the end of the text
        Cancelled,  // the line handler stopped it
        Stopped,    // a stopping message (no name after "[", "*" name, too many lists)
        CannotOpen, // the file could not be read; nothing changed
        // The progress callback stopped it (the user's Cancel in the progress dialog). The
        // records hold part of the text: the caller puts back what they held before.
        Interrupted,
    };
    Status status = Status::Done;
    std::size_t skippedLines = 0; // line errors the handler let pass
    // Items and hot keys that later lines replaced because a list or the hot keys were full.
    std::size_t droppedRecords = 0;
    int lineNumber = 0; // of the line that stopped or cancelled it
    // Stopped and CannotOpen: what the user is told, as the two texts of an OK box.
    std::string message;
    std::string detail;
    std::string reason; // CannotOpen of a text too large: "File too large"

    bool completed() const { return status == Status::Done; }
};

// How far a large import reads ahead of the line it has come to. What is read ahead waits in
// memory (records, line errors, headers), so this bounds the memory beyond the text and the
// result. The defaults suit every text; tests make them small, so that small texts take the
// paths of large ones.
struct ImportLookAhead {
    std::size_t bytes = 64 * 1024 * 1024;         // of text looked through ahead at a time
    std::size_t bytesPerThread = 2 * 1024 * 1024; // a thread for each this many of them
    std::size_t headers = 16384;                  // headers looked for ahead, at most
    // Each reading thread may hold records and line errors of about the size of the text it
    // reads, and at least this much; past that, the rest is read in its turn.
    std::size_t minHeldBytes = 256 * 1024;
};

// Reads the text form of lists and hot keys (ListTextFormat.h) into the configuration: adds
// lists that do not exist (with the import defaults), replaces the items of those that exist
// (matched in any letter case), and replaces the hot keys when the text has a hot key section.
// The records change as the lines are read; a stop keeps everything read before it. Line ends
// may be "\n" or "\r\n"; a physical line of more than 525 characters is read as several lines.
// The text is ANSI (Windows-1252); one that starts with the UTF-8 byte order mark is UTF-8 and
// is converted (a character the code page lacks becomes "?").
//
// Texts are cut to what the configuration file stores: 31 characters for a list name (the cut
// name is the one looked up), 263 for labels, tool tips, icon specs, window captions, command
// texts and work folders. Item numbers stop at 1000 and hot keys at 150: a later line replaces
// the last one. Imported hot keys end up sorted by key word (see the source).
//
// A large text is read on several threads (the line handler is still called on this thread,
// in the order of the lines); `threads` sets how many, 0 leaves it to the text's size. The
// result, the messages and their order do not depend on `threads` or `lookAhead`.
//
// `progress`, when given, hears every so often how many bytes of the text are read; false from
// it stops the import (Interrupted).
ListImportResult importListsText(Configuration& config, std::string_view text,
                                 const ImportLineHandler& onLineError, std::size_t threads = 0,
                                 const ImportLookAhead& lookAhead = {},
                                 const listtext::Progress& progress = {});

// The largest text the import reads: four times the text of the largest configuration (150
// lists of 1000 items, every text at its longest; about 370 MB), which leaves room for the
// comments, blank lines and bad lines of a text written by hand. A larger one cannot be what a
// configuration holds, and reading it could take all the memory there is.
inline constexpr std::uint64_t kLargestImportText = std::uint64_t{1500} * 1000 * 1000;

// Reads the file at `path`; CannotOpen, with "Cannot access file\r" and the path as the
// message, when it cannot be read; with the reason too when it is larger than kLargestImportText.
ListImportResult importListsFile(Configuration& config, const std::string& path,
                                 const ImportLineHandler& onLineError,
                                 const listtext::Progress& progress = {});

// As importListsFile, asking about each line error in an OK/Cancel box titled "Windows
// Tarnwick", showing a stopping message in an OK box, at the end how many records the limits
// dropped, and the progress of a long import (whose Cancel gives Interrupted).
ListImportResult importLists(Configuration& config, const std::string& path, UserInterface& ui);

// Asks for the file to read ("Text files (*.txt)", "All Files (*.*)"), then as above. Nothing
// happens when the user cancels the chooser (nullopt).
std::optional<ListImportResult> importLists(Configuration& config, UserInterface& ui);

} // namespace tarn
