#include "ConfigDump.h"
#include "JsonDumpSink.h"
#include "Subcommand.h"
#include "TextDumpSink.h"
#include "config/ConfigFile.h"

// Where messages go: the verdict of `check` on a file it could read is its result and goes to
// standard output; every other failure (a file that cannot be read or written, a damaged file
// given to a subcommand whose result is something else) goes to standard error, so that the
// standard output of `dump` is only ever the dump.

namespace tarn::tcftool {

namespace {

constexpr const char* kInvalidPrefix = "Invalid configuration file ";

// Loads the file, or prints why not and gives the exit code. A damaged file's message goes to
// `damageOut`.
bool load(const std::string& path, Configuration& config, const Invocation& inv,
          std::ostream& damageOut, int& exitCode) {
    const ReadResult result = loadConfigurationFile(path, config);
    switch (result.status) {
    case ReadResult::Status::Ok:
        return true;
    case ReadResult::Status::Damaged:
        damageOut << kInvalidPrefix << result.damageTag << '\n';
        break;
    case ReadResult::Status::CannotOpen:
    case ReadResult::Status::Declined:
        inv.err << "Cannot read configuration file: " << path << '\n';
        break;
    }
    exitCode = kExitFailure;
    return false;
}

bool save(const std::string& path, const Configuration& config, const Invocation& inv) {
    if (saveConfigurationFile(path, config)) {
        return true;
    }
    inv.err << "Cannot write configuration file: " << path << '\n';
    return false;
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
    Configuration config;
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
    Configuration config;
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

int runNew(const Invocation& inv) {
    return save(inv.arguments[0], Configuration::defaults(), inv) ? kExitOk : kExitFailure;
}

int runRewrite(const Invocation& inv) {
    Configuration config;
    int exitCode = kExitOk;
    if (!load(inv.arguments[0], config, inv, inv.err, exitCode)) {
        return exitCode;
    }
    return save(inv.arguments[1], config, inv) ? kExitOk : kExitFailure;
}

constexpr OptionInfo kDumpOptions[] = {
    {"--json", "print one JSON document instead of text"},
};

constexpr Subcommand kSubcommands[] = {
    {"check",
     "FILE",
     "check FILE; print a one-line summary, or the damage found",
     1,
     1,
     {},
     runCheck},
    {"dump", "[--json] FILE", "print every record of FILE, with the raw bytes of fixed records", 1,
     1, kDumpOptions, runDump},
    {"new", "FILE", "write the default configuration to FILE", 1, 1, {}, runNew},
    {"rewrite",
     "IN OUT",
     "read IN and write it to OUT in the current format",
     2,
     2,
     {},
     runRewrite},
};

} // namespace

std::span<const Subcommand> subcommands() {
    return kSubcommands;
}

} // namespace tarn::tcftool
