#include "commands/FolderMenuFormat.h"

#include "shared/Tokens.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>

namespace tarn {

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

// Keywords compare without regard to case; the words keep their own letters.
bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && sameWord(text.substr(0, prefix.size()), prefix);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Spelling {
    const char* text;
    FolderMenuFormat::Keyword keyword;
    int values;
};

constexpr Spelling kSpellings[] = {
    {"autocol", FolderMenuFormat::Keyword::AutoColumns, 1},
    {"autosoftcol", FolderMenuFormat::Keyword::AutoSoftColumns, 1},
    {"autocolall", FolderMenuFormat::Keyword::AutoColumnsAll, 1},
    {"autosoftcolall", FolderMenuFormat::Keyword::AutoSoftColumnsAll, 1},
    {"maxtext", FolderMenuFormat::Keyword::MaxText, 1},
    {"nosubmenu", FolderMenuFormat::Keyword::NoSubmenu, 0},
    {"nosubdir", FolderMenuFormat::Keyword::NoSubfolders, 0},
    {"nofolder", FolderMenuFormat::Keyword::NoSubfolders, 0},
    {"empty", FolderMenuFormat::Keyword::KeepEmpty, 0},
    {"nofiles", FolderMenuFormat::Keyword::NoFiles, 0},
    {"noext", FolderMenuFormat::Keyword::NoExtension, 0},
    {"nosort", FolderMenuFormat::Keyword::NoSort, 0},
    {"sorttime", FolderMenuFormat::Keyword::SortByTime, 0},
    {"sortext", FolderMenuFormat::Keyword::SortByExtension, 0},
    {"folderstart", FolderMenuFormat::Keyword::FolderStart, 0},
    {"folderdots", FolderMenuFormat::Keyword::FolderDots, 0},
    {"-", FolderMenuFormat::Keyword::WrittenWithinDays, 1},
    {"cmd", FolderMenuFormat::Keyword::Command, 1},
    {"offset", FolderMenuFormat::Keyword::Offset, 2},
    {"*all", FolderMenuFormat::Keyword::All, 0},
    {"*allclose", FolderMenuFormat::Keyword::AllClose, 0},
    {"folderback", FolderMenuFormat::Keyword::FolderBack, 0},
    {"omit", FolderMenuFormat::Keyword::Omit, 0},
    {"center", FolderMenuFormat::Keyword::Center, 0},
    {"under", FolderMenuFormat::Keyword::Under, 0},
    {"runnable", FolderMenuFormat::Keyword::Runnable, 0},
    {"explorer", FolderMenuFormat::Keyword::Explorer, 0},
    {"explorer2", FolderMenuFormat::Keyword::Explorer2, 0},
};

// ".exe.lnk" lists two extensions; pieces without a name list none.
void addExtensions(std::string_view list, std::vector<std::string>& into) {
    std::size_t start = list.find('.');
    while (start != std::string_view::npos) {
        const std::size_t next = list.find('.', start + 1);
        const std::string_view piece = list.substr(
            start, next == std::string_view::npos ? std::string_view::npos : next - start);
        if (piece.size() > 1) {
            std::string ext(piece);
            if (std::find(into.begin(), into.end(), ext) == into.end()) {
                into.push_back(std::move(ext));
            }
        }
        start = next;
    }
}

std::int64_t daysInSeconds(int days) {
    return static_cast<std::int64_t>(days) * kSecondsPerDay;
}

// The keywords whose value the format dialog shows as a number.
bool takesOnlyANumber(FolderMenuFormat::Keyword keyword) {
    using K = FolderMenuFormat::Keyword;
    return keyword == K::AutoColumns || keyword == K::AutoSoftColumns ||
           keyword == K::AutoColumnsAll || keyword == K::AutoSoftColumnsAll ||
           keyword == K::MaxText;
}

} // namespace

int FolderMenuFormat::numberOf(std::string_view token) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) {
        negative = token[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < token.size() && isDigit(token[i]); ++i) {
        value = std::min<std::int64_t>(value * 10 + (token[i] - '0'), INT_MAX);
    }
    return static_cast<int>(negative ? -value : value);
}

std::vector<FolderMenuFormat::Word> FolderMenuFormat::readWords(std::string_view format,
                                                                Numbers numbers) {
    const std::string_view text = format.substr(0, format.find(';'));
    std::vector<Word> words;
    std::size_t cursor = 0;
    for (;;) {
        std::string token = nextToken(text, cursor);
        if (token.empty()) {
            // An empty quoted word is no word: the line reads the same without it, wherever
            // it stands.
            if (cursor >= text.size()) {
                break;
            }
            continue;
        }
        Word word;
        word.text = token;
        int values = 0;
        const auto spelling =
            std::find_if(std::begin(kSpellings), std::end(kSpellings),
                         [&](const Spelling& s) { return sameWord(token, s.text); });
        if (spelling != std::end(kSpellings)) {
            word.keyword = spelling->keyword;
            values = spelling->values;
        } else if (!token.empty() && isDigit(token.front())) {
            word.keyword = Keyword::AccessedWithinDays;
        } else if (startsWith(token, "-.")) {
            word.keyword = Keyword::ExcludeExtensions;
        } else if (startsWith(token, ".") || startsWith(token, "+.")) {
            word.keyword = Keyword::IncludeExtensions;
        } else if (startsWith(token, "mne")) {
            word.keyword = Keyword::Mnemonics;
        }
        if (values > 0 && numbers == Numbers::OnlyDigits && takesOnlyANumber(word.keyword)) {
            std::size_t ahead = cursor;
            const std::string next = nextToken(text, ahead);
            if (next.empty() || !isDigit(next.front())) {
                values = 0;
            }
        }
        for (int i = 0; i < values; ++i) {
            word.values.push_back(nextToken(text, cursor));
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::string FolderMenuFormat::writeWords(const std::vector<Word>& words) {
    std::string line;
    bool first = true;
    const auto append = [&](std::string_view piece) {
        if (!first) {
            line += ' ';
        }
        first = false;
        line += piece;
    };
    // A quoted word of the line that the reader did not know holds blanks as well.
    const auto token = [&](const std::string& text) {
        if (text.empty() || text.find(' ') != std::string::npos) {
            append('"' + text + '"');
        } else {
            append(text);
        }
    };
    for (const Word& word : words) {
        token(word.text);
        for (const std::string& value : word.values) {
            token(value);
        }
    }
    return line;
}

FolderMenuFormat FolderMenuFormat::parse(std::string_view format) {
    FolderMenuFormat f;
    for (const Word& word : readWords(format)) {
        const int number = word.values.empty() ? 0 : numberOf(word.values.front());
        switch (word.keyword) {
        case Keyword::AutoColumns:
        case Keyword::AutoSoftColumns:
        case Keyword::AutoColumnsAll:
        case Keyword::AutoSoftColumnsAll:
            // Every n-th entry starts a column; no positive n, no automatic columns.
            f.autoColumnEvery = std::max(number, 0);
            f.autoColumnBar =
                word.keyword == Keyword::AutoColumns || word.keyword == Keyword::AutoColumnsAll;
            f.autoColumnsInEveryMenu = word.keyword == Keyword::AutoColumnsAll ||
                                       word.keyword == Keyword::AutoSoftColumnsAll;
            break;
        case Keyword::MaxText:
            // At least one character stays, so that every entry can still be told apart.
            f.maxText = std::clamp(number, 1, kMaxTextLimit);
            break;
        case Keyword::NoSubmenu:
            f.noSubmenu = true;
            break;
        case Keyword::NoSubfolders:
            f.noSubfolders = true;
            break;
        case Keyword::KeepEmpty:
            f.keepEmpty = true;
            break;
        case Keyword::NoFiles:
            f.noFiles = true;
            break;
        case Keyword::NoExtension:
            f.noExtension = true;
            break;
        case Keyword::NoSort:
            f.order = Order::None;
            break;
        case Keyword::SortByTime:
            f.order = Order::Time;
            break;
        case Keyword::SortByExtension:
            f.order = Order::Extension;
            break;
        case Keyword::FolderStart:
            f.folderStart = true;
            break;
        case Keyword::FolderDots:
            f.folderDots = true;
            break;
        case Keyword::AccessedWithinDays:
            f.accessedWithinDays = numberOf(word.text);
            break;
        case Keyword::WrittenWithinDays:
            f.writtenWithinDays = number;
            break;
        case Keyword::IncludeExtensions:
            f.hasInclusionList = true;
            addExtensions(lowered(word.text), f.includeExtensions);
            break;
        case Keyword::ExcludeExtensions:
            addExtensions(lowered(word.text).substr(1), f.excludeExtensions);
            break;
        case Keyword::Mnemonics:
            f.mnemonics = true;
            break;
        case Keyword::Command:
            f.command = word.values.front();
            break;
        case Keyword::Offset:
        case Keyword::All:
        case Keyword::AllClose:
        case Keyword::FolderBack:
        case Keyword::Omit:
        case Keyword::Center:
        case Keyword::Under:
        case Keyword::Runnable:
        case Keyword::Explorer:
        case Keyword::Explorer2:
        case Keyword::Other:
            break; // for the utility's own menus, or unknown
        }
    }
    return f;
}

bool FolderMenuFormat::extensionPasses(std::string_view extension) const {
    const std::string ext = lowered(extension);
    if (hasInclusionList) {
        return !ext.empty() && std::find(includeExtensions.begin(), includeExtensions.end(), ext) !=
                                   includeExtensions.end();
    }
    return ext.empty() || std::find(excludeExtensions.begin(), excludeExtensions.end(), ext) ==
                              excludeExtensions.end();
}

bool FolderMenuFormat::agePasses(std::int64_t now, std::int64_t lastWrite,
                                 std::int64_t lastAccess) const {
    if (accessedWithinDays && now - lastAccess > daysInSeconds(*accessedWithinDays)) {
        return false;
    }
    if (writtenWithinDays && now - lastWrite > daysInSeconds(*writtenWithinDays)) {
        return false;
    }
    return true;
}

} // namespace tarn
