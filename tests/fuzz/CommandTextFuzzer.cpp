// Feeds arbitrary command texts to the command syntax and to the command-entry area, which picks
// the builder for the text as the editor does. The first byte chooses the separator, the second
// puts one of the catalogue's built-in names in front of the text (or leaves it as it is), so
// every builder that the catalogue leads to is reached, those added later too. The rest is the
// command text, then after a NUL the work folder.
//
// Properties: what the syntax composes from a split text splits and composes back to itself; a
// record loaded and stored without a change is stored as it was; and what a builder composes
// from a loaded record it composes again unchanged when that is loaded
// (compose(load(compose(load(t)))) == compose(load(t))), unless it had to cut the text at its
// length. A text the builder composed is never longer than a command text may be.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "commands/BuiltinCatalogue.h"
#include "commands/CommandEntryController.h"
#include "commands/CommandSyntax.h"
#include "config/Configuration.h"
#include "session/RefusingUserInterface.h"
#include "shared/UserInterface.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "command text: %s\n", what);
    std::abort();
}

// The first byte's choice: '<' is the default setting, the codes of no separator both occur in
// files, and the user may set another character. A blank or a double quote would be read as
// part of the syntax itself and is no separator anyone can use.
char separatorOf(std::uint8_t byte) {
    constexpr std::string_view kOthers = "|&!#~^+*;,$";
    switch (byte % 4) {
    case 0:
        return '<';
    case 1:
        return tarn::kNoSeparatorCode;
    case 2:
        return tarn::kNoSeparatorAltCode;
    default:
        return kOthers[byte / 4 % kOthers.size()];
    }
}

const tarn::Configuration& configurationWith(char separator) {
    static tarn::Configuration config = [] {
        tarn::Configuration c = tarn::Configuration::defaults();
        for (const char* name : {"Main", "Tools Bar"}) {
            tarn::CommandList list;
            list.applySlotDefaults();
            list.fixed.set(tarn::CommandList::name, name);
            c.lists.push_back(list);
        }
        return c;
    }();
    config.global.set(tarn::GlobalSettings::commandSeparator, separator);
    return config;
}

// The whole composition of the syntax: program part, parameters and further commands.
std::string recomposed(std::string_view text, char separator) {
    const tarn::CommandLineParts parts = tarn::splitCommandLine(text, separator);
    return tarn::composeCommandLine(
        parts.program,
        tarn::withMoreCommands(parts.parameters, separator, tarn::moreCommandsOf(text, separator)));
}

// Whether `again` is `text` composed once more. A text cut right after its first separator has
// a further command cut to nothing; the next composition leaves out the empty command and its
// separator, as it does for the text without them, and then stays.
bool composesAs(std::string_view text, std::string_view again, char separator) {
    return again == text ||
           (tarn::separatorInUse(separator) && text.size() == tarn::kMaxCommandTextLength &&
            text.find(separator) == text.size() - 1 &&
            again == recomposed(text.substr(0, text.size() - 1), separator));
}

// The texts printed whole hide where they part when they hold bytes a terminal cannot show.
void showDifference(const std::string& once, const std::string& twice) {
    std::size_t at = 0;
    while (at < once.size() && at < twice.size() && once[at] == twice[at]) {
        ++at;
    }
    std::fprintf(stderr, "lengths %zu and %zu, first difference at %zu:\n", once.size(),
                 twice.size(), at);
    const std::size_t from = at < 24 ? 0 : at - 24;
    for (const std::string* text : {&once, &twice}) {
        for (std::size_t i = from; i < text->size() && i < at + 24; ++i) {
            std::fprintf(stderr, "%02x%s", static_cast<unsigned char>((*text)[i]),
                         i + 1 == at ? " | " : " ");
        }
        std::fprintf(stderr, "\n");
    }
}

struct Stored {
    tarn::CommandRecord untouched; // OK without a change
    tarn::CommandRecord composed;  // what the builder writes once anything changed
};

// A command-entry area as a dialog holds one, opened on `record`; whatever it asks is
// answered by a user who cancels.
class OpenArea {
public:
    OpenArea(const tarn::Configuration& config, const tarn::CommandRecord& record)
        : services_{.ui = ui_, .config = config, .clipboard = clipboard_}, controller_(services_) {
        controller_.open(record);
    }
    ~OpenArea() { controller_.close(); }
    OpenArea(const OpenArea&) = delete;
    OpenArea& operator=(const OpenArea&) = delete;

    tarn::CommandEntryController& controller() { return controller_; }

private:
    // Loading and storing asks the user nothing; should a builder ever ask, it is answered as
    // a user who cancels would.
    tarn::RefusingUserInterface ui_;
    tarn::CommandRecord clipboard_;
    const tarn::CommandEntryServices services_;
    tarn::CommandEntryController controller_;
};

Stored storedAfterLoading(const tarn::Configuration& config, const tarn::CommandRecord& record) {
    OpenArea area(config, record);
    Stored stored{record, record};
    area.controller().store(stored.untouched);
    area.controller().compose(stored.composed);
    return stored;
}

// The record stored after the text was typed into the command field of an area opened on
// `record`, as a user who types a whole command and presses OK.
tarn::CommandRecord storedAfterTyping(const tarn::Configuration& config,
                                      const tarn::CommandRecord& record, const std::string& text) {
    OpenArea area(config, record);
    area.controller().focusChanged(tarn::ControlId::CommandField);
    area.controller().commandTextEdited(text);
    tarn::CommandRecord stored = record;
    area.controller().store(stored);
    return stored;
}

// What a builder composed (`once`, from `source`) it composes again unchanged when that is
// loaded, unless it had to cut the text at its length: such a text may have lost the end of a
// keyword or a flag word, and then reads back as what the area shows; only its length is
// checked.
void checkComposesAgain(const tarn::Configuration& config, const std::string& source,
                        const tarn::CommandRecord& once, char separator) {
    const bool cut =
        once.commandText.size() == tarn::kMaxCommandTextLength && once.commandText != source;
    tarn::CommandRecord twice = storedAfterLoading(config, once).composed;
    if (cut) {
        if (twice.commandText.size() > tarn::kMaxCommandTextLength) {
            fail("a builder stored a text over its length");
        }
        return;
    }
    if (composesAs(once.commandText, twice.commandText, separator)) {
        twice.commandText = once.commandText;
    }
    if (!(twice == once)) {
        std::fprintf(stderr,
                     "source:       [%s]\nstored once:  [%s] [%s]\nstored twice: [%s] [%s]\n",
                     source.c_str(), once.commandText.str().c_str(), once.workFolder.str().c_str(),
                     twice.commandText.str().c_str(), twice.workFolder.str().c_str());
        showDifference(once.commandText.str(), twice.commandText.str());
        fail("what a builder stored does not load and store back unchanged");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const char separator = separatorOf(data[0]);
    const auto catalogue = tarn::builtinCatalogue();
    const std::size_t pick = data[1] % (catalogue.size() + 1);
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t nul = rest.find('\0');
    const std::string_view workFolder =
        nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    rest = rest.substr(0, nul);

    std::string text;
    if (pick < catalogue.size()) {
        text = catalogue[pick].name;
        text += ' ';
    }
    text += rest;

    // A program part holding the parameter mark (only a quoted one can) has no form that
    // reads back: the mark always ends the program part of a text written without quotes.
    if (tarn::splitCommandLine(text, separator).program.find(tarn::kParameterMark) !=
        std::string::npos) {
        return 0;
    }
    const std::string composed = recomposed(text, separator);
    if (composed.size() > tarn::kMaxCommandTextLength) {
        fail("the syntax composed a text over its length");
    }
    if (!composesAs(composed, recomposed(composed, separator), separator)) {
        std::fprintf(stderr, "composed: [%s]\nagain:    [%s]\n", composed.c_str(),
                     recomposed(composed, separator).c_str());
        fail("a composed text does not split and compose back to itself");
    }

    const tarn::Configuration& config = configurationWith(separator);
    tarn::CommandRecord record;
    record.commandText = text;
    record.workFolder = std::string(workFolder);
    record.showState = data[0] & 0x80 ? 2 : tarn::CommandRecord::kShowNormal;
    record.topMost = data[0] & 0x40 ? 1 : 0;
    const Stored first = storedAfterLoading(config, record);
    if (!(first.untouched == record)) {
        fail("a command stored without a change is not the command loaded");
    }
    const tarn::CommandRecord& once = first.composed;
    if (once.commandText != record.commandText &&
        once.commandText.size() > tarn::kMaxCommandTextLength) {
        fail("a builder stored a text over its length");
    }
    checkComposesAgain(config, record.commandText.str(), once, separator);

    // A built-in's name and words typed into the command field of a new item: the words are
    // read as the command's own, the text is stored within its length, and what was stored
    // composes again the same. Left out: separators that the commands use themselves (every
    // name starts with "*", *Window's quiet mark is "!"), and further commands typed into the
    // field, which have a field of their own.
    const bool separatorTyped =
        tarn::separatorInUse(separator) && text.find(separator) != std::string::npos;
    if (pick < catalogue.size() && separator != '*' && separator != '!' && !separatorTyped) {
        const tarn::CommandRecord empty;
        const tarn::CommandRecord typed = storedAfterTyping(config, empty, text);
        if (typed.commandText.size() > tarn::kMaxCommandTextLength) {
            fail("a typed command was stored over its length");
        }
        checkComposesAgain(config, text, typed, separator);
    }
    return 0;
}
