#pragma once

#include <string>
#include <string_view>

#include "config/ConfigReader.h"
#include "config/Configuration.h"
#include "lists/ListTextFormat.h"
#include "shared/ByteSink.h"

namespace tarn {

class UserInterface;

// The text form of every hot key and every command list with all its items (ListTextFormat.h),
// with `lineEnd` after each line. Display properties of the lists are not part of it.
//
// What does not come back on import: a double quote in a list name is written as a blank, and
// a list name is cut at a "]"; a label or window caption that contains a double quote is cut
// there; an icon spec that contains "*" gives the rest of itself to the tool tip; a command
// text that contains "!`" gives the rest of itself to its work folder; blanks at the end of a
// line (after a tool tip or a work folder) are dropped; line breaks inside a text (a multi-line
// *Message text) are written as blanks, since a raw one would start a line of its own that the
// import would read as an item or command of its own.
std::string exportListsText(const Configuration& config,
                            std::string_view lineEnd = listtext::kPlatformLineEnd);

// The same text handed to `sink` in pieces of about 256 KB as it is made, so that it is never
// held whole. `progress`, when given, hears every few thousand items how many of all are
// written; false from it, or from the sink, stops the export and gives false.
bool streamListsText(const Configuration& config, const ByteSink& sink, std::string_view lineEnd,
                     const listtext::Progress& progress = {});

// The same for a configuration read with its items left in the file's image (DeferredItems):
// each list's items are read as its turn comes (a few lists ahead, on other threads, while one
// is written), so that the records of those few lists are held at a time and not of all.
bool streamListsText(const Configuration& config, DeferredItems& items, const ByteSink& sink,
                     std::string_view lineEnd, const listtext::Progress& progress = {});

enum class ExportOutcome { Written, Failed, Cancelled };

// Writes the text to `path` safely, streamed into the temporary file (a failed or cancelled
// write leaves an existing file whole).
ExportOutcome exportListsFile(const Configuration& config, const std::string& path,
                              const listtext::Progress& progress = {});
ExportOutcome exportListsFile(const Configuration& config, DeferredItems& items,
                              const std::string& path, const listtext::Progress& progress = {});

// As exportListsFile; true when written. On failure shows "Cannot access file\r" and the path;
// a cancel shows nothing.
bool exportLists(const Configuration& config, const std::string& path, UserInterface& ui,
                 const listtext::Progress& progress = {});

// Asks for the file to write ("Text files (*.txt)", "All Files (*.*)"); a file name without a
// "." gets ".txt". Then as above. Nothing happens when the user cancels.
void exportLists(const Configuration& config, UserInterface& ui,
                 const listtext::Progress& progress = {});

// The path the export writes for a chosen path: ".txt" appended when its file name has no ".".
std::string exportPathFor(const std::string& chosen);

} // namespace tarn
