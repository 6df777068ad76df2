/*
 * Turns a configuration's hot keys and command lists into one text in the form the import reads,
 * and saves it. The text is built whole in memory, hot keys first, then each list with its items,
 * with every piece appended through one writer to the same string. An interactive export first
 * asks for a path and completes it, then writes the finished text in one call and reports a
 * failure to the user.
 */
#include "lists/ListTextExport.h"

#include <charconv>
#include <cstring>

#include "shared/AtomicFile.h"
#include "shared/UserInterface.h"

namespace tarn {

namespace {

using namespace listtext;

// Refers to the string and to the line end's characters without owning them, so both must outlive
// the writer.
class TextWriter {
public:
    TextWriter(std::string& out, std::string_view lineEnd) : out_(out), lineEnd_(lineEnd) {}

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
    std::string& out_;
    std::string_view lineEnd_;
};

// Serves only to reserve room: too low a figure costs a reallocation, not a wrong text.
std::size_t estimatedSize(const Configuration& config) {
    std::size_t size = 16;
    for (const HotKeyRecord& key : config.hotKeys) {
        size += 32 + key.windowCaptions.size() + key.command.commandText.size() +
                key.command.workFolder.size();
    }
    for (const CommandList& list : config.lists) {
        size += 40;
        for (const ListItem& item : list.items) {
            size += 100 + item.label.size() + item.toolTip.size() + item.iconSpec.size();
            for (const CommandRecord& cmd : item.commands) {
                size += cmd.commandText.size() + cmd.workFolder.size();
            }
        }
    }
    return size;
}

} // namespace

std::string exportListsText(const Configuration& config, std::string_view lineEnd) {
    std::string out;
    out.reserve(estimatedSize(config));
    TextWriter w(out, lineEnd);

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

    for (const CommandList& list : config.lists) {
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
        for (const ListItem& item : list.items) {
            // The item line must come first, because the import applies L, M, R and F lines to the
            // last item read.
            w.put('"');
            w.text(item.label.c_str());
            w.raw("\" ");
            w.text(item.iconSpec.c_str());
            // Written even without a tool tip. The import splits at the first star, so stars
            // inside the tool tip survive.
            w.put('*');
            w.text(item.toolTip.c_str());
            w.endLine();
            w.commandLine('L', item.commands[ListItem::Left]);
            w.commandLine('M', item.commands[ListItem::Middle]);
            w.commandLine('R', item.commands[ListItem::Right]);
            w.raw("F ");
            // The import tells these four numbers apart by their order alone.
            w.number(item.fixed.getUnsigned(ListItem::flags));
            w.put(' ');
            w.number(item.fixed.getUnsigned(ListItem::width));
            w.put(' ');
            w.number(item.fixed.getUnsigned(ListItem::textColour));
            w.put(' ');
            w.number(item.fixed.getUnsigned(ListItem::backgroundColour));
            w.endLine();
        }
    }
    return out;
}

bool exportListsFile(const Configuration& config, const std::string& path) {
    return writeFileAtomically(path, exportListsText(config));
}

bool exportLists(const Configuration& config, const std::string& path, UserInterface& ui) {
    if (exportListsFile(config, path)) {
        return true;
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

void exportLists(const Configuration& config, UserInterface& ui) {
    const std::optional<std::string> chosen = ui.chooseSaveFile("Export as text", fileFilters());
    // An empty path must stop here, since exportPathFor would turn it into ".txt".
    if (!chosen || chosen->empty()) {
        return;
    }
    exportLists(config, exportPathFor(*chosen), ui);
}

} // namespace tarn
