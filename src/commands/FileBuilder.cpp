#include "commands/FileBuilder.h"

#include <iterator>

#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr ActionBuilder::Action kActions[] = {
    {"Copy", "Copy source file to target file."},
    {"Delete", "Delete file or set of files via wildcards"},
    {"Rename", "Rename source file to destination file."},
    {"RunRandom", "Run a command using a randomly selected file."},
    {"CopyRandom", "Copy a randomly selected file to a target file."},
    {"CommandRandom", "Run a randomly selected file with the command."},
    {"DeleteNoRecycle", "Delete file(s) without sending to recycle bin"},
};

struct Prompt {
    const char* prompt;
    const char* sample;
};

constexpr Prompt kDeletePrompt = {"Enter file to file to delete.  Use wildcards if desired.",
                                  "Sample:  c:\\temp\\*.*"};

constexpr Prompt kPrompts[] = {
    {"Enter source file then target file.  Put filepath with blanks in quotes.",
     "Sample:  \"c:\\path blank\\src.txt\" c:\\noblank\\dest.txt"},
    kDeletePrompt,
    {"Enter source filepath then target filepath.  Use quotes if blanks.",
     "Sample:  \"c:\\path blank\\old.txt\" c:\\noblank\\new.txt"},
    {"Enter filepath with wildcards.  Use quotes if blanks.",
     "Sample:  \"c:\\windows\\w blank\\*.wav\""},
    {"Enter file with wildcards then target file.  Use quotes if blanks.",
     "Sample:  \"c:\\hold\\sou rce\\*.dat\" c:\\hold\\dest.dat"},
    {"Enter command then file with wildcards.  Use quotes if blanks.",
     "Sample:  c:\\windows\\mplayer.exe \"c:\\windows\\w blank\\*.wav\""},
    kDeletePrompt,
};
static_assert(std::size(kPrompts) == std::size(kActions));

constexpr const char* kActionCaption = "File action:";
constexpr const char* kFirstPrompt = "File info";
constexpr const char* kFolderWord = "folder";
constexpr const char* kConfirmWord = "confirm";

// The delete actions, whose keywords start with a capital D, take the flag words.
bool startsWithCapitalD(std::string_view word) {
    return !word.empty() && word.front() == 'D';
}

} // namespace

FileBuilder::FileBuilder()
    : ActionBuilder(CommandKind::File, ParameterControl::Field, kActions, kActionCaption) {}

std::span<const ActionBuilder::Action> FileBuilder::fileActions() {
    return kActions;
}

void FileBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterField, ControlId::ActionLabel, ControlId::ActionList,
                        ControlId::ActionHelpLine, ControlId::ParameterLabel,
                        ControlId::ParameterBrowseButton, ControlId::SampleLine});
    CommandBuilder::layout(area);
    area[ControlId::ParameterLabel].caption = kFirstPrompt;
    area[ControlId::SampleLine].caption.clear();
    area[ControlId::FirstCheck].caption = kConfirmCaption;
    area[ControlId::SecondCheck].caption = kFoldersCaption;
}

void FileBuilder::arrangeAction(CommandEntryArea& area, int index) {
    area[ControlId::ParameterLabel].caption = kPrompts[index].prompt;
    area[ControlId::SampleLine].caption = kPrompts[index].sample;
    const bool flags = startsWithCapitalD(kActions[index].keyword);
    for (ControlId id : {ControlId::FirstCheck, ControlId::SecondCheck}) {
        area[id].show(flags);
        if (!flags) {
            area[id].check = 0;
        }
    }
}

std::string FileBuilder::storedKeyword(const CommandEntryArea& area) const {
    // The spelling decides whether the words after a delete action are flags, so the action
    // the command was loaded with keeps it: "delete folder x" must not come back as
    // "Delete folder x", which deletes folders.
    const std::string keyword = ActionBuilder::storedKeyword(area);
    return sameKeyword(keyword, loadedToken_) ? loadedToken_ : keyword;
}

std::string FileBuilder::flagWords(const CommandEntryArea& area, int index) const {
    std::string words;
    if (startsWithCapitalD(kActions[index].keyword)) {
        if (area[ControlId::SecondCheck].check != 0) {
            words += std::string(" ") + kFolderWord;
        }
        if (area[ControlId::FirstCheck].check != 0) {
            words += std::string(" ") + kConfirmWord;
        }
    }
    return words;
}

std::string FileBuilder::loadFlagWords(CommandEntryArea& area, const std::string& token,
                                       std::string rest) {
    // Only the token as written decides: a lower-case "delete" keeps its words as parameter text.
    loadedToken_ = token;
    bool folders = false;
    bool confirm = false;
    if (startsWithCapitalD(token)) {
        folders = takeLeadingWord(rest, kFolderWord);
        confirm = takeLeadingWord(rest, kConfirmWord);
    }
    area[ControlId::SecondCheck].check = folders ? 1 : 0;
    area[ControlId::FirstCheck].check = confirm ? 1 : 0;
    return rest;
}

} // namespace tarn
