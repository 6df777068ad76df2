#include "CommandReport.h"

#include <cstdio>

#include <typeinfo>

#include "commands/BarBuilder.h"
#include "commands/BuiltinCatalogue.h"
#include "commands/ClipBuilder.h"
#include "commands/CommandEntryController.h"
#include "commands/CommandSyntax.h"
#include "commands/ConfigureBuilder.h"
#include "commands/DesktopBuilder.h"
#include "commands/ExecBuilder.h"
#include "commands/FileBuilder.h"
#include "commands/FormatBuilder.h"
#include "commands/MenuBuilder.h"
#include "commands/ProgramBuilder.h"
#include "commands/ScreenSaverBuilder.h"
#include "commands/ScriptBuilder.h"
#include "commands/SendBuilder.h"
#include "commands/ShutdownBuilder.h"
#include "commands/TimerBuilder.h"
#include "commands/TrayIconBuilder.h"
#include "commands/VDeskBuilder.h"
#include "commands/WaitBuilder.h"
#include "commands/WallpaperBuilder.h"
#include "commands/WindowBuilder.h"
#include "session/RefusingUserInterface.h"
#include "shared/AsciiText.h"

namespace tarn::tcftool {

namespace {

// Loading and storing a command asks the user nothing; should a builder ever ask, the answer
// is the one a user who cancels gives, and nothing is shown (RefusingUserInterface).

// The builder classes that createBuilder hands out; a builder of another class is reported
// as unknown rather than under a wrong name.
std::string builderClassOf(const CommandBuilder& builder) {
    struct Known {
        const std::type_info& type;
        const char* name;
    };
    static const Known kKnown[] = {
        {typeid(ProgramBuilder), "ProgramBuilder"},
        {typeid(WindowBuilder), "WindowBuilder"},
        {typeid(VDeskBuilder), "VDeskBuilder"},
        {typeid(WaitBuilder), "WaitBuilder"},
        {typeid(BarBuilder), "BarBuilder"},
        {typeid(MenuBuilder), "MenuBuilder"},
        {typeid(FormatBuilder), "FormatBuilder"},
        {typeid(ScriptBuilder), "ScriptBuilder"},
        {typeid(TimerBuilder), "TimerBuilder"},
        {typeid(ClipBuilder), "ClipBuilder"},
        {typeid(FileBuilder), "FileBuilder"},
        {typeid(ExecBuilder), "ExecBuilder"},
        {typeid(ConfigureBuilder), "ConfigureBuilder"},
        {typeid(DesktopBuilder), "DesktopBuilder"},
        {typeid(WallpaperBuilder), "WallpaperBuilder"},
        {typeid(ScreenSaverBuilder), "ScreenSaverBuilder"},
        {typeid(ShutdownBuilder), "ShutdownBuilder"},
        {typeid(TrayIconBuilder), "TrayIconBuilder"},
        {typeid(SendBuilder), "SendBuilder"},
    };
    for (const Known& known : kKnown) {
        if (typeid(builder) == known.type) {
            return known.name;
        }
    }
    return "unknown";
}

// The word lookupCommandKind compares: without an opening quote (cut at the closing one) and
// one leading ";".
std::string_view builtinWord(std::string_view text) {
    // For the text ";Run It" x with its quotes, the opening quote goes, the cut at the closing one
    // leaves ;Run It, the semicolon goes, and the cut at the space leaves Run. Without a closing
    // quote find() returns npos and substr() keeps the rest.
    if (!text.empty() && text.front() == '"') {
        text.remove_prefix(1);
        text = text.substr(0, text.find('"'));
    }
    if (!text.empty() && text.front() == ';') {
        text.remove_prefix(1);
    }
    return text.substr(0, text.find(' '));
}

} // namespace

CommandReport reportCommand(const Configuration& config, const CommandRecord& record) {
    RefusingUserInterface ui;
    CommandRecord clipboard;
    // The window-system hooks stay unset, each behaving as if the user cancelled, however many
    // hooks the services gain.
    const CommandEntryServices services{.ui = ui, .config = config, .clipboard = clipboard};
    CommandEntryController controller(services);
    const CommandEntryArea& area = controller.area();
    const std::string_view text = record.commandText;
    const char separator = area.separator();

    CommandReport report;
    const CommandKind kind = lookupCommandKind(text);
    report.kind = static_cast<int>(kind);
    const BuiltinCommand* builtin =
        kind == CommandKind::Program ? nullptr : findBuiltin(builtinWord(text));
    report.name = builtin != nullptr ? builtin->name : "program";
    if (separatorInUse(separator)) {
        report.separator = separator;
    }
    const CommandLineParts parts = splitCommandLine(text, separator);
    report.program = parts.program;
    report.parameters = parts.parameters;
    report.moreCommands = moreCommandsOf(text, separator);

    controller.open(record);
    report.builder = builderClassOf(*controller.builder());
    const EntryControl& actions = area[ControlId::ActionList];
    if (actions.visible && actions.selected >= 0) {
        report.action = actions.selectedEntry();
    }
    const EntryControl& list = area[ControlId::ParameterList];
    if (list.visible) {
        report.choices = list.entries;
    }
    // The builder's own writing: an untouched command would be kept as it is.
    CommandRecord stored = record;
    controller.compose(stored);
    controller.close();
    if (!record.workFolder.empty()) {
        report.workFolder = stored.workFolder;
    }
    report.stored = stored.commandText;
    return report;
}

void printCommandReport(std::ostream& out, const CommandReport& report, bool escaped) {
    const auto shown = [&](std::string_view bytes) {
        return escaped ? encodeEscapes(bytes) : std::string(bytes);
    };
    const auto line = [&](const char* field, std::string_view value) {
        out << field << ": " << shown(value) << '\n';
    };
    out << "kind: " << report.kind << '\n';
    line("name", report.name);
    line("builder", report.builder);
    // The view covers the single character inside the optional, so it is valid only while the
    // report is. A tab as separator prints as \x09 when escaped.
    line("separator",
         report.separator ? std::string_view(&*report.separator, 1) : std::string_view("none"));
    line("program", report.program);
    line("parameters", report.parameters);
    line("more commands", report.moreCommands);
    if (report.action) {
        line("action", *report.action);
    }
    for (const std::string& choice : report.choices) {
        line("choice", choice);
    }
    if (report.workFolder) {
        line("work folder", *report.workFolder);
    }
    line("stored", report.stored);
}

std::optional<std::string> decodeEscapes(std::string_view text, std::string& problem) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == '\\') {
            bytes += '\\';
            ++i;
        } else if (next == 't') {
            bytes += '\t';
            ++i;
        } else if (next == 'x' && i + 3 < text.size() && hexDigitValue(text[i + 2]) >= 0 &&
                   hexDigitValue(text[i + 3]) >= 0) {
            bytes +=
                static_cast<char>(hexDigitValue(text[i + 2]) * 16 + hexDigitValue(text[i + 3]));
            i += 3;
        } else {
            problem = "bad escape at byte " + std::to_string(i + 1) +
                      " (use \\xNN with two hex digits, \\\\ or \\t)";
            return std::nullopt;
        }
    }
    return bytes;
}

std::string encodeEscapes(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        // Where char is signed, a byte such as 0xE9 would be negative and %02X would print it
        // sign-extended; as unsigned char it comes out as \xE9. A tab is written as \x09, which
        // decodeEscapes() reads as well as \t.
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", b);
            out += buffer;
        }
    }
    return out;
}

} // namespace tarn::tcftool
