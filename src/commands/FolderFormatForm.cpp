#include "commands/FolderFormatForm.h"

#include <algorithm>

#include "commands/CommandSyntax.h"
#include "shared/NumberValidation.h"
#include "shared/UserInterface.h"

namespace tarn {

namespace {

using Keyword = FolderMenuFormat::Keyword;
using Word = FolderMenuFormat::Word;

constexpr FolderFormatForm::BoxInfo kBoxes[] = {
    {"folderdots", "Add ... to folder names", false},
    {"folderstart", "Sort folders to start", false},
    {"nofolders", "Exclude folders", false},
    {"mne", "Assign menu mnemonics to first 36 entries on main menu", false},
    {"noext", "Exclude file extensions", false},
    {"folderback", "Add back entry (useful if above \"Show subdirectories\" checked)", false},
    {"nosubdir", "Show subdirectories only when entry clicked in parent menu", false},
    {"nofiles", "Exclude files", false},
    {"explorer", "Add explorer entry (gray for two-pane explorer)", true},
    {"noicons", "Exclude icons", false},
    {"center", "Center menu on screen (gray to center under mouse)", true},
};

constexpr const char* kSortNames[] = {"Name", "Date", "Extension", "None"};

constexpr const char* kExplorer2 = "Explorer2";
constexpr const char* kUnder = "Under";
constexpr const char* kMaxText = "Maxtext";
constexpr const char* kCommand = "cmd";

constexpr const char* kQuoteMessage = "A double quote cannot be part of the format keywords.";

// The box a keyword of the folder menus checks; kBoxCount for none.
int boxOf(const Word& word) {
    switch (word.keyword) {
    case Keyword::FolderDots:
        return FolderFormatForm::FolderDots;
    case Keyword::FolderStart:
        return FolderFormatForm::FolderStart;
    case Keyword::Mnemonics:
        return FolderFormatForm::Mnemonics;
    case Keyword::NoExtension:
        return FolderFormatForm::NoExtension;
    case Keyword::FolderBack:
        return FolderFormatForm::FolderBack;
    case Keyword::NoSubfolders: // "nosubdir" and "nofolder" alike
        return FolderFormatForm::NoSubdirectories;
    case Keyword::NoFiles:
        return FolderFormatForm::NoFiles;
    case Keyword::Explorer:
        return FolderFormatForm::Explorer;
    case Keyword::Center:
        return FolderFormatForm::Center;
    case Keyword::Other:
        // Words the menus ignore but the utility and this dialog know.
        if (sameKeyword(word.text, kBoxes[FolderFormatForm::NoFolders].keyword)) {
            return FolderFormatForm::NoFolders;
        }
        if (sameKeyword(word.text, kBoxes[FolderFormatForm::NoIcons].keyword)) {
            return FolderFormatForm::NoIcons;
        }
        return FolderFormatForm::kBoxCount;
    default:
        return FolderFormatForm::kBoxCount;
    }
}

// The words of a field: split at blanks.
std::vector<Word> wordsOf(std::string_view text) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') {
            ++i;
        }
        if (i > start) {
            Word word;
            word.text = std::string(text.substr(start, i - start));
            words.push_back(std::move(word));
        }
    }
    return words;
}

Word keyword(std::string text, std::vector<std::string> values = {}) {
    Word word;
    word.text = std::move(text);
    word.values = std::move(values);
    return word;
}

} // namespace

std::span<const FolderFormatForm::BoxInfo> FolderFormatForm::boxes() {
    return kBoxes;
}

std::span<const char* const> FolderFormatForm::sortNames() {
    return kSortNames;
}

FolderFormatForm::FolderFormatForm(std::string& line, UserInterface& ui) : line_(line), ui_(ui) {
    read(line);
}

void FolderFormatForm::read(std::string_view line) {
    checks.fill(0);
    sort = Sort::Name;
    columnCount = "0";
    lineBetweenColumns = false;
    submenusToo = false;
    textLimit = std::to_string(kNoTextLimit);
    extensions.clear();
    command.clear();
    carried.clear();
    std::vector<std::string> extensionItems;
    // A later keyword for the same control wins, as it does in the menus.
    for (Word& word : FolderMenuFormat::readWords(line, FolderMenuFormat::Numbers::OnlyDigits)) {
        const int number =
            word.values.empty() ? 0 : FolderMenuFormat::numberOf(word.values.front());
        const int box = boxOf(word);
        if (box != kBoxCount) {
            checks[static_cast<std::size_t>(box)] = 1;
            continue;
        }
        switch (word.keyword) {
        case Keyword::Explorer2:
            checks[Explorer] = 2;
            break;
        case Keyword::Under:
            checks[Center] = 2;
            break;
        case Keyword::AutoColumns:
        case Keyword::AutoSoftColumns:
        case Keyword::AutoColumnsAll:
        case Keyword::AutoSoftColumnsAll:
            columnCount = std::to_string(std::max(number, 0));
            lineBetweenColumns =
                word.keyword == Keyword::AutoColumns || word.keyword == Keyword::AutoColumnsAll;
            submenusToo = word.keyword == Keyword::AutoColumnsAll ||
                          word.keyword == Keyword::AutoSoftColumnsAll;
            break;
        case Keyword::MaxText:
            textLimit = std::to_string(std::max(number, 0));
            break;
        case Keyword::SortByTime:
            sort = Sort::Date;
            break;
        case Keyword::SortByExtension:
            sort = Sort::Extension;
            break;
        case Keyword::NoSort:
            sort = Sort::None;
            break;
        case Keyword::IncludeExtensions:
        case Keyword::ExcludeExtensions:
            extensionItems.push_back(word.text);
            break;
        case Keyword::Command:
            command = word.values.front();
            break;
        default:
            carried.push_back(std::move(word));
            break;
        }
    }
    for (const std::string& item : extensionItems) {
        if (!extensions.empty()) {
            extensions += ' ';
        }
        extensions += item;
    }
}

FolderFormatForm::Composed FolderFormatForm::compose() const {
    using Field = Composed::Field;
    const NumberCheck columns = checkNumber(columnCount, NumberRule::between(0, kMaxColumnCount));
    if (!columns.value) {
        return {std::nullopt, columns.message, Field::ColumnCount};
    }
    const NumberCheck limit = checkNumber(textLimit, NumberRule::between(0, kNoTextLimit));
    if (!limit.value) {
        return {std::nullopt, limit.message, Field::TextLimit};
    }
    // A quote would end the word it stands in when the line is read again.
    if (extensions.find('"') != std::string::npos) {
        return {std::nullopt, kQuoteMessage, Field::Extensions};
    }
    if (command.find('"') != std::string::npos) {
        return {std::nullopt, kQuoteMessage, Field::Command};
    }

    std::vector<Word> words;
    for (std::size_t i = 0; i < kBoxCount; ++i) {
        if (checks[i] == 1) {
            words.push_back(keyword(kBoxes[i].keyword));
        }
    }
    if (checks[Explorer] == 2) {
        words.push_back(keyword(kExplorer2));
    }
    if (checks[Center] == 2) {
        words.push_back(keyword(kUnder));
    }
    if (*columns.value > 0) {
        const char* name = lineBetweenColumns ? (submenusToo ? "Autocolall" : "Autocol")
                                              : (submenusToo ? "Autosoftcolall" : "Autosoftcol");
        words.push_back(keyword(name, {std::to_string(*columns.value)}));
    }
    switch (sort) {
    case Sort::Date:
        words.push_back(keyword("sorttime"));
        break;
    case Sort::Extension:
        words.push_back(keyword("sortext"));
        break;
    case Sort::None:
        words.push_back(keyword("nosort"));
        break;
    case Sort::Name:
        break;
    }
    if (*limit.value < kNoTextLimit) {
        words.push_back(keyword(kMaxText, {std::to_string(*limit.value)}));
    }
    for (Word& word : wordsOf(extensions)) {
        words.push_back(std::move(word));
    }
    if (!command.empty()) {
        words.push_back(keyword(kCommand, {command}));
    }
    words.insert(words.end(), carried.begin(), carried.end());

    std::string line = FolderMenuFormat::writeWords(words);
    if (!line.empty()) {
        line += ' '; // every keyword is followed by a blank
    }
    if (line.size() > kMaxLineLength) {
        return {std::nullopt,
                "The format keywords are too long: " + std::to_string(line.size()) +
                    " characters, at most " + std::to_string(kMaxLineLength) + ".",
                Field::Extensions};
    }
    return {std::move(line), {}, Field::None};
}

bool FolderFormatForm::ok() {
    const Composed composed = compose();
    if (!composed.line) {
        ui_.showMessage(composed.message);
        return false;
    }
    line_ = *composed.line;
    return true;
}

void FolderFormatForm::help() {
    ui_.showHelpTopic(kHelpTopic);
}

} // namespace tarn
