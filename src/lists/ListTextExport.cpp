#include "lists/ListTextExport.h"

#include <array>
#include <charconv>
#include <cstring>
#include <future>
#include <system_error>

#include "shared/AtomicFile.h"
#include "shared/UserInterface.h"

namespace tarn {

namespace {

using namespace listtext;

// Gathers the text in a buffer that it hands to the sink whenever it holds a piece's worth, so a
// large export is never held in memory whole.
class TextWriter {
public:
    static constexpr std::size_t kPiece = 256 * 1024;

    TextWriter(const ByteSink& sink, std::string_view lineEnd) : sink_(sink), lineEnd_(lineEnd) {
        out_.reserve(kPiece + 4096);
    }

    // Hands the buffer on once it is full enough (or at the end); false when the sink refused.
    bool flush(bool all = false) {
        if (out_.empty() || (!all && out_.size() < kPiece)) {
            return true;
        }
        const bool taken = sink_(out_);
        out_.clear();
        return taken;
    }

    void raw(std::string_view s) { out_.append(s); }
    void put(char c) { out_.push_back(c); }
    void endLine() { out_.append(lineEnd_); }

    void number(std::uint32_t value) {
        // The largest 32-bit value, 4294967295, has ten digits, so the conversion always fits. It
        // adds no NUL, hence the append up to result.ptr.
        char buffer[10];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out_.append(buffer, result.ptr);
    }

    // A stored text: it ends at a NUL, as in the configuration file, and a line break inside
    // it is written as a blank so that the text stays on its line.
    // Up to the NUL that ends every text; a line end inside becomes a blank.
    void text(const char* p) {
        while (true) {
            // CR and LF each give a blank, so a CR LF pair comes out as two.
            const std::size_t n = std::strcspn(p, "\r\n");
            out_.append(p, n);
            if (p[n] == '\0') {
                return;
            }
            out_.push_back(' ');
            p += n + 1;
        }
    }

    // "code command!`folder"
    void commandField(const CommandRecord& cmd) {
        // Show state 3, topMost 1 and switchToIfActive 0 give 30100. The import divides them apart
        // again, which works only while both flags stay below 100. A code of 0 is written too, or
        // a command text starting with a digit would be read as the code.
        number(cmd.showState * 10000u + cmd.topMost * 100u + cmd.switchToIfActive);
        put(' ');
        text(cmd.commandText.c_str());
        raw(kFieldSeparator);
        text(cmd.workFolder.c_str());
    }

    void commandLine(char letter, const CommandRecord& cmd) {
        put(letter);
        put(' ');
        commandField(cmd);
        endLine();
    }

private:
    const ByteSink& sink_;
    std::string out_;
    std::string_view lineEnd_;
};

std::size_t itemCount(const Configuration& config) {
    std::size_t items = 0;
    for (const CommandList& list : config.lists) {
        items += list.items.size();
    }
    return items;
}

// How often a long export reports how far it has come.
constexpr std::size_t kItemsBetweenReports = 4096;

// The text, with the items of list l from itemsOf(l, config.lists[l]); `total` items in all.
template <class ItemsOf>
bool streamText(const Configuration& config, ItemsOf&& itemsOf, std::size_t total,
                const ByteSink& sink, std::string_view lineEnd, const Progress& progress) {
    TextWriter w(sink, lineEnd);
    std::size_t done = 0;
    std::size_t nextReport = kItemsBetweenReports;

    w.raw(kHotKeyHeader);
    w.endLine();
    for (const HotKeyRecord& key : config.hotKeys) {
        w.number(key.fixed.getUnsigned(HotKeyRecord::keyWord));
        w.raw(" \"");
        w.text(key.windowCaptions.c_str());
        w.raw("\"  ");
        w.commandField(key.command);
        w.endLine();
    }

    for (std::size_t l = 0; l < config.lists.size(); ++l) {
        const CommandList& list = config.lists[l];
        w.put(' ');
        w.endLine();
        std::string name = list.listName();
        for (char& c : name) {
            if (c == '"') {
                c = ' ';
            }
        }
        w.put('[');
        w.text(name.c_str());
        w.put(']');
        w.endLine();
        for (const ListItem& item : itemsOf(l, list)) {
            w.put('"');
            w.text(item.label.c_str());
            w.raw("\" ");
            w.text(item.iconSpec.c_str());
            w.put('*');
            w.text(item.toolTip.c_str());
            w.endLine();
            w.commandLine('L', item.commands[ListItem::Left]);
            w.commandLine('M', item.commands[ListItem::Middle]);
            w.commandLine('R', item.commands[ListItem::Right]);
            w.raw("F ");
            w.number(item.fixed.getUnsigned(ListItem::flags));
            w.put(' ');
            w.number(item.fixed.getUnsigned(ListItem::width));
            w.put(' ');
            w.number(item.fixed.getUnsigned(ListItem::textColour));
            w.put(' ');
            w.number(item.fixed.getUnsigned(ListItem::backgroundColour));
            w.endLine();
            if (!w.flush()) {
                return false;
            }
            if (++done == nextReport && progress) {
                nextReport += kItemsBetweenReports;
                if (!progress(done, total)) {
                    return false;
                }
            }
        }
    }
    return w.flush(true);
}

} // namespace

bool streamListsText(const Configuration& config, const ByteSink& sink, std::string_view lineEnd,
                     const Progress& progress) {
    return streamText(
        config,
        [](std::size_t, const CommandList& list) -> const ListItemArray& { return list.items; },
        itemCount(config), sink, lineEnd, progress);
}

bool streamListsText(const Configuration& config, DeferredItems& items, const ByteSink& sink,
                     std::string_view lineEnd, const Progress& progress) {
    std::size_t total = 0;
    for (std::size_t l = 0; l < items.lists(); ++l) {
        total += items.count(l);
    }
    // The lists' items are read on other threads a few lists ahead of the one being written,
    // each into its own array of a ring: the records of those few lists are held at a time.
    constexpr std::size_t kAhead = 4;
    std::array<ListItemArray, kAhead + 1> arrays;
    std::array<std::future<void>, kAhead + 1> reads; // after the arrays: waited for first
    const auto readAhead = [&](std::size_t l) {
        if (l >= items.lists()) {
            return;
        }
        ListItemArray& into = arrays[l % arrays.size()];
        try {
            reads[l % arrays.size()] =
                std::async(std::launch::async, [&items, &into, l] { items.read(l, into); });
        } catch (const std::system_error&) {
            items.read(l, into); // no thread to spare: read here, now
        }
    };
    for (std::size_t l = 0; l < kAhead; ++l) {
        readAhead(l);
    }
    return streamText(
        config,
        [&](std::size_t l, const CommandList&) -> const ListItemArray& {
            // The slot of list l + kAhead held the list before l, which is written.
            readAhead(l + kAhead);
            if (std::future<void>& read = reads[l % arrays.size()]; read.valid()) {
                read.get();
            }
            return arrays[l % arrays.size()];
        },
        total, sink, lineEnd, progress);
}

std::string exportListsText(const Configuration& config, std::string_view lineEnd) {
    std::string out;
    streamListsText(
        config,
        [&out](std::string_view piece) {
            out.append(piece);
            return true;
        },
        lineEnd);
    return out;
}

namespace {

template <class Stream>
ExportOutcome exportTo(const std::string& path, const Progress& progress, Stream&& stream) {
    bool cancelled = false;
    const bool written = writeFileAtomically(path, [&](const ByteSink& sink) {
        const Progress asked = [&](std::size_t done, std::size_t total) {
            cancelled = progress && !progress(done, total);
            return !cancelled;
        };
        return stream(sink, progress ? asked : nullptr);
    });
    if (written) {
        return ExportOutcome::Written;
    }
    return cancelled ? ExportOutcome::Cancelled : ExportOutcome::Failed;
}

} // namespace

ExportOutcome exportListsFile(const Configuration& config, const std::string& path,
                              const Progress& progress) {
    return exportTo(path, progress, [&](const ByteSink& sink, const Progress& asked) {
        return streamListsText(config, sink, kPlatformLineEnd, asked);
    });
}

ExportOutcome exportListsFile(const Configuration& config, DeferredItems& items,
                              const std::string& path, const Progress& progress) {
    return exportTo(path, progress, [&](const ByteSink& sink, const Progress& asked) {
        return streamListsText(config, items, sink, kPlatformLineEnd, asked);
    });
}

bool exportLists(const Configuration& config, const std::string& path, UserInterface& ui,
                 const Progress& progress) {
    switch (exportListsFile(config, path, progress)) {
    case ExportOutcome::Written:
        return true;
    case ExportOutcome::Cancelled: // the file is as it was: nothing to tell
        return false;
    case ExportOutcome::Failed:
        break;
    }
    ui.showPathMessage(kCannotAccessFile, path);
    return false;
}

std::string exportPathFor(const std::string& chosen) {
    // Only a dot in the file name counts: "my.dir/lists" becomes "my.dir/lists.txt", while
    // "lists." stays as it is.
    const std::size_t slash = chosen.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (chosen.find('.', nameStart) == std::string::npos) {
        return chosen + ".txt";
    }
    return chosen;
}

void exportLists(const Configuration& config, UserInterface& ui, const Progress& progress) {
    const std::optional<std::string> chosen = ui.chooseSaveFile("Export as text", fileFilters());
    if (!chosen || chosen->empty()) {
        return;
    }
    exportLists(config, exportPathFor(*chosen), ui, progress);
}

} // namespace tarn
