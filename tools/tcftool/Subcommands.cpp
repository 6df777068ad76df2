#include <string>

#include "CommandReport.h"
#include "ConfigDiff.h"
#include "ConfigDump.h"
#include "JsonDumpSink.h"
#include "LintReport.h"
#include "ShownText.h"
#include "Subcommand.h"
#include "TextDumpSink.h"
#include "commands/CommandSyntax.h"
#include "config/ConfigFile.h"
#include "lists/ListTextExport.h"
#include "lists/ListTextImport.h"
#include "pages/ConfigurationCheck.h"
#include "shared/AnsiCodec.h"
#include "shared/AtomicFile.h"
#include "shared/FileLock.h"

#include <cerrno>
#include <chrono>
#include <sys/stat.h>

// Where messages go: the verdict of `check` on a file it could read is its result and goes to
// standard output; every other failure (a file that cannot be read or written, a damaged file
// given to a subcommand whose result is something else) goes to standard error, so that the
// standard output of `dump` is only ever the dump.

namespace tarn::tcftool {

namespace {

constexpr const char* kInvalidPrefix = "Invalid configuration file ";

// The configuration a subcommand works on. It lives until the process ends: the tool ends right
// after its subcommand, and taking a large configuration apart text by text would only cost
// time. It stays reachable, so the leak checker does not count it; a later subcommand in the same
// process (the tests run many) frees the one before.
Configuration& keptConfiguration() {
    static Configuration* kept = nullptr;
    delete kept;
    kept = nullptr;
    kept = new Configuration;
    return *kept;
}

// Tells why the file could not be loaded and gives the exit code; true when it was. A damaged
// file's message goes to `damageOut`.
bool loaded(const ReadResult& result, const std::string& path, const Invocation& inv,
            std::ostream& damageOut, int& exitCode) {
    switch (result.status) {
    case ReadResult::Status::Ok:
        return true;
    case ReadResult::Status::Damaged:
        damageOut << kInvalidPrefix << result.damageTag << '\n';
        break;
    case ReadResult::Status::CannotOpen:
    case ReadResult::Status::Declined:
        inv.err << "Cannot read configuration file: " << path;
        if (!result.reason.empty()) {
            inv.err << ": " << result.reason;
        }
        inv.err << '\n';
        break;
    }
    exitCode = kExitFailure;
    return false;
}

// Loads the file, or prints why not and gives the exit code. A damaged file's message goes to
// `damageOut`.
bool load(const std::string& path, Configuration& config, const Invocation& inv,
          std::ostream& damageOut, int& exitCode) {
    return loaded(loadConfigurationFile(path, config), path, inv, damageOut, exitCode);
}

// The same with the lists' items left in the file's image.
bool load(const std::string& path, Configuration& config, DeferredItems& items,
          const Invocation& inv, std::ostream& damageOut, int& exitCode) {
    return loaded(loadConfigurationFile(path, config, items), path, inv, damageOut, exitCode);
}

bool save(const std::string& path, const Configuration& config, const Invocation& inv) {
    if (saveConfigurationFile(path, config)) {
        return true;
    }
    const int error = errno;
    inv.err << "Cannot write configuration file: " << path << ": " << fileFailureReason(path, error)
            << '\n';
    return false;
}

// A file rewritten in place of itself is locked from its read to its replacement, so that the
// editor's save and this one cannot interleave (the editor holds the same lock while it saves).
constexpr std::chrono::milliseconds kLockWait{30000};

bool lockForRewrite(const std::string& path, FileLock& lock, const Invocation& inv) {
    lock = FileLock::acquire(path, kLockWait);
    if (lock.timedOut()) {
        inv.err << "Cannot write configuration file: " << path
                << ": another program is changing it and holds its lock\n";
        return false;
    }
    return true;
}

// Whether the two paths name one file (links followed).
bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Output that could not be written (a full disk, a closed pipe) is a failure too.
int finishOutput(const Invocation& inv) {
    inv.out.flush();
    if (!inv.out) {
        inv.err << "Cannot write the output\n";
        return kExitFailure;
    }
    return kExitOk;
}

int runCheck(const Invocation& inv) {
    Configuration& config = keptConfiguration();
    int exitCode = kExitOk;
    if (!load(inv.arguments[0], config, inv, inv.out, exitCode)) {
        return exitCode;
    }
    std::size_t items = 0;
    for (const CommandList& list : config.lists) {
        items += list.items.size();
    }
    inv.out << "Valid configuration file, format version " << config.header.version << ", lists "
            << config.lists.size() << ", items " << items << ", hot keys " << config.hotKeys.size()
            << ", schedule entries " << config.schedules.size() << '\n';
    return finishOutput(inv);
}

int runDump(const Invocation& inv) {
    Configuration& config = keptConfiguration();
    int exitCode = kExitOk;
    if (!load(inv.arguments[0], config, inv, inv.err, exitCode)) {
        return exitCode;
    }
    if (inv.has("--json")) {
        JsonDumpSink sink;
        dumpConfiguration(config, sink);
        inv.out << sink.document().dump(2) << '\n';
    } else {
        TextDumpSink sink(inv.out);
        dumpConfiguration(config, sink);
    }
    return finishOutput(inv);
}

// The findings of the configuration check; exit 3 when there are any, so a script can tell a
// clean configuration from one with findings without reading the output.
int runLint(const Invocation& inv) {
    Configuration& config = keptConfiguration();
    int exitCode = kExitOk;
    if (!load(inv.arguments[0], config, inv, inv.err, exitCode)) {
        return exitCode;
    }
    const std::vector<CheckFinding> findings = ConfigurationCheck(config).findings();
    if (inv.has("--json")) {
        inv.out << lintJson(findings).dump(2) << '\n';
    } else {
        printLintText(inv.out, findings);
    }
    exitCode = finishOutput(inv);
    return exitCode == kExitOk && !findings.empty() ? kExitFindings : exitCode;
}

int runNew(const Invocation& inv) {
    return save(inv.arguments[0], Configuration::defaults(), inv) ? kExitOk : kExitFailure;
}

int runRewrite(const Invocation& inv) {
    Configuration& config = keptConfiguration();
    int exitCode = kExitOk;
    FileLock lock;
    if (sameFile(inv.arguments[0], inv.arguments[1]) &&
        !lockForRewrite(inv.arguments[0], lock, inv)) {
        return kExitFailure;
    }
    if (!load(inv.arguments[0], config, inv, inv.err, exitCode)) {
        return exitCode;
    }
    return save(inv.arguments[1], config, inv) ? kExitOk : kExitFailure;
}

// The export goes through the lists once: each list's items are read from the file's image as
// its turn comes, so that the records of one list are held at a time, not of all.
int runExport(const Invocation& inv) {
    Configuration& config = keptConfiguration();
    DeferredItems items;
    int exitCode = kExitOk;
    if (!load(inv.arguments[0], config, items, inv, inv.err, exitCode)) {
        return exitCode;
    }
    if (exportListsFile(config, items, inv.arguments[1]) != ExportOutcome::Written) {
        inv.err << "Cannot access file: " << inv.arguments[1] << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

// The messages end in "\r" where the message box breaks the line before the line's text.
std::string shownMessage(std::string_view message) {
    std::string out(message);
    for (char& c : out) {
        if (c == '\r') {
            c = '\n';
        }
    }
    return out;
}

// Reads the text into the configuration as the editor's import does. A line error is printed
// as its message reads and skipped, as OK in the editor would; with --stop-on-error the first
// one stops the import, as Cancel would. Only an import that reached the end of the text is
// written, so a stopped one leaves the file as it was.
int runImport(const Invocation& inv) {
    const std::string& configPath = inv.arguments[0];
    const std::string& textPath = inv.arguments[1];
    Configuration& config = keptConfiguration();
    int exitCode = kExitOk;
    FileLock lock;
    if (!lockForRewrite(configPath, lock, inv)) {
        return kExitFailure;
    }
    if (!load(configPath, config, inv, inv.err, exitCode)) {
        return exitCode;
    }
    const bool stopOnError = inv.has("--stop-on-error");
    // Standard error writes at once what it is given, and a large text can have millions of
    // bad lines: the messages are gathered and written in large pieces.
    std::string messages;
    constexpr std::size_t kMessageBuffer = 64 * 1024;
    const auto flushMessages = [&]() {
        inv.err << messages;
        messages.clear();
    };
    const ListImportResult result =
        importListsFile(config, textPath, [&](const ImportLineError& error) {
            messages += "Line: ";
            messages += std::to_string(error.lineNumber);
            messages += ' ';
            messages += shownMessage(error.message);
            messages += shownText(error.line);
            messages += '\n';
            if (messages.size() >= kMessageBuffer) {
                flushMessages();
            }
            return !stopOnError;
        });
    flushMessages();
    switch (result.status) {
    case ListImportResult::Status::Done:
        break;
    case ListImportResult::Status::CannotOpen:
        inv.err << "Cannot access file: " << textPath
                << (result.reason.empty() ? "" : ": " + result.reason) << '\n';
        return kExitFailure;
    case ListImportResult::Status::Stopped:
        inv.err << shownMessage(result.message) << shownText(result.detail) << '\n';
        [[fallthrough]];
    case ListImportResult::Status::Cancelled:
    case ListImportResult::Status::Interrupted: // no progress is asked for here
        inv.err << "tcftool: import stopped at line " << result.lineNumber << "; " << configPath
                << " is unchanged\n";
        return kExitFailure;
    }
    if (!save(configPath, config, inv)) {
        return kExitFailure;
    }
    exitCode = kExitOk;
    if (result.skippedLines > 0) {
        inv.err << "tcftool: " << result.skippedLines
                << (result.skippedLines == 1 ? " line" : " lines") << " skipped\n";
        exitCode = kExitLinesSkipped;
    }
    if (result.droppedRecords > 0) {
        inv.err << "tcftool: " << listtext::droppedRecordsMessage(result.droppedRecords) << '\n';
        exitCode = kExitLinesSkipped;
    }
    return exitCode;
}

// The option's value as bytes: decoded when --escapes is given.
std::optional<std::string> optionBytes(const Invocation& inv, const std::string& given,
                                       const char* what, int& exitCode) {
    if (!inv.has("--escapes")) {
        return given;
    }
    std::string problem;
    std::optional<std::string> bytes = decodeEscapes(given, problem);
    if (!bytes) {
        exitCode = usageError(inv.err, std::string(what) + ": " + problem);
    }
    return bytes;
}

// Loads TEXT into a command-entry area as a dialog would, stores it back unchanged and prints
// what each step made of it. The settings come from the default configuration, or from
// --config; --separator and --no-separator override the file's separator.
int runCommand(const Invocation& inv) {
    const std::string* separator = inv.value("--separator");
    if (separator != nullptr && inv.has("--no-separator")) {
        return usageError(inv.err, "--separator and --no-separator exclude each other");
    }
    int exitCode = kExitOk;
    const std::optional<std::string> text = optionBytes(inv, inv.arguments[0], "TEXT", exitCode);
    if (!text) {
        return exitCode;
    }
    std::optional<std::string> separatorBytes;
    if (separator != nullptr) {
        separatorBytes = optionBytes(inv, *separator, "--separator", exitCode);
        if (!separatorBytes) {
            return exitCode;
        }
        if (separatorBytes->size() != 1) {
            return usageError(inv.err, "--separator takes one character");
        }
    }
    std::optional<std::string> workFolder;
    if (const std::string* given = inv.value("--work-folder")) {
        workFolder = optionBytes(inv, *given, "--work-folder", exitCode);
        if (!workFolder) {
            return exitCode;
        }
    }

    Configuration config = Configuration::defaults();
    if (const std::string* path = inv.value("--config")) {
        if (!load(*path, config, inv, inv.err, exitCode)) {
            return exitCode;
        }
    }
    if (separatorBytes) {
        config.global.set(GlobalSettings::commandSeparator, separatorBytes->front());
    } else if (inv.has("--no-separator")) {
        config.global.set(GlobalSettings::commandSeparator, kNoSeparatorCode);
    }

    CommandRecord record;
    record.commandText = *text;
    record.workFolder = workFolder.value_or("");
    printCommandReport(inv.out, reportCommand(config, record), inv.has("--escapes"));
    return finishOutput(inv);
}

int runDiff(const Invocation& inv) {
    // Both stay loaded together, so neither is the kept configuration of the other.
    Configuration& before = keptConfiguration();
    Configuration after;
    int exitCode = kExitOk;
    if (!load(inv.arguments[0], before, inv, inv.err, exitCode) ||
        !load(inv.arguments[1], after, inv, inv.err, exitCode)) {
        return exitCode;
    }
    const std::vector<ConfigChange> changes = diffConfigurations(before, after);
    if (inv.has("--json")) {
        printChangesJson(inv.out, changes);
    } else {
        for (const ConfigChange& change : changes) {
            inv.out << changeLine(change) << '\n';
        }
    }
    const int written = finishOutput(inv);
    if (written != kExitOk) {
        return written;
    }
    return changes.empty() ? kExitOk : kExitDifferent;
}

constexpr OptionInfo kDiffOptions[] = {
    {"--json", "print the changes as one JSON document"},
};

constexpr OptionInfo kCommandOptions[] = {
    {"--separator", "use C as the command separator (default: that of --config, or <)", "C"},
    {"--no-separator", "use no command separator"},
    {"--config", "take the settings and the list and desktop names from FILE.tcf", "FILE.tcf"},
    {"--work-folder", "load the command with the work folder DIR", "DIR"},
    {"--escapes", "decode \\xNN, \\\\ and \\t in TEXT and the values; write bytes outside "
                  "printable ASCII as \\xNN and \\ as \\\\"},
};

constexpr OptionInfo kImportOptions[] = {
    {"--stop-on-error", "stop at the first bad line and write nothing (default: skip it)"},
};

constexpr OptionInfo kDumpOptions[] = {
    {"--json", "print one JSON document instead of text"},
};

constexpr OptionInfo kLintOptions[] = {
    {"--json", "print the findings as one JSON document"},
};

constexpr Subcommand kSubcommands[] = {
    {"check",
     "FILE",
     "check FILE; print a one-line summary, or the damage found",
     1,
     1,
     {},
     runCheck,
     "tcftool check ~/.config/tarnwick/tarnconf.tcf"},
    {"dump", "[--json] FILE", "print every record of FILE, with the raw bytes of fixed records", 1,
     1, kDumpOptions, runDump, "tcftool dump --json home.tcf > home.json"},
    {"lint", "[--json] FILE",
     "report what in FILE cannot work or was probably cut, one finding a line", 1, 1, kLintOptions,
     runLint, "tcftool lint home.tcf"},
    {"diff", "[--json] A B", "print what changed from configuration A to B, one change a line", 2,
     2, kDiffOptions, runDiff, "tcftool diff home.tcf.orig home.tcf"},
    {"new",
     "FILE",
     "write the default configuration to FILE",
     1,
     1,
     {},
     runNew,
     "tcftool new fresh.tcf"},
    {"rewrite",
     "IN OUT",
     "read IN and write it to OUT in the current format",
     2,
     2,
     {},
     runRewrite,
     "tcftool rewrite old.tcf current.tcf"},
    {"export",
     "FILE.tcf OUT.txt",
     "write the hot keys and command lists of FILE.tcf as text to OUT.txt",
     2,
     2,
     {},
     runExport,
     "tcftool export home.tcf home.txt"},
    {"import", "[--stop-on-error] FILE.tcf IN.txt",
     "read the hot keys and command lists of IN.txt into FILE.tcf", 2, 2, kImportOptions, runImport,
     "tcftool import --stop-on-error home.tcf home.txt"},
    {"command", "[OPTIONS] TEXT", "show how a command text is read, and the text stored back", 1, 1,
     kCommandOptions, runCommand, "tcftool command --config home.tcf '*Window Min Notepad'"},
};

constexpr ExitStatusInfo kExitStatuses[] = {
    {kExitOk, "done; diff: the configurations are the same"},
    {kExitFailure, "a file is damaged or cannot be read or written, or an import stopped "
                   "(the configuration is then unchanged)"},
    {kExitUsage, "usage error"},
    {3, "import: written, but lines of the text were skipped (each is reported on standard "
        "error) or items or hot keys past the limits of a list or of the hot keys were dropped "
        "(counted at the end on standard error); lint: findings reported; diff: the "
        "configurations differ"},
};
static_assert(kExitLinesSkipped == 3 && kExitFindings == 3 && kExitDifferent == 3);

} // namespace

std::span<const Subcommand> subcommands() {
    return kSubcommands;
}

std::span<const ExitStatusInfo> exitStatuses() {
    return kExitStatuses;
}

} // namespace tarn::tcftool
