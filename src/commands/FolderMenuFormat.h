#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarn {

// The format keywords of a folder menu: how its entries are chosen, ordered, labelled and laid
// out in columns. The keyword line is the one a "*Menu Folder" command keeps in its work-folder
// field; the same reading serves the folder menus and whoever edits such a line.
class FolderMenuFormat {
public:
    enum class Keyword {
        AutoColumns,        // "autocol" n
        AutoSoftColumns,    // "autosoftcol" n
        AutoColumnsAll,     // "autocolall" n
        AutoSoftColumnsAll, // "autosoftcolall" n
        MaxText,            // "maxtext" n
        NoSubmenu,          // "nosubmenu"
        NoSubfolders,       // "nosubdir", "nofolder"
        KeepEmpty,          // "empty"
        NoFiles,            // "nofiles"
        NoExtension,        // "noext"
        NoSort,             // "nosort"
        SortByTime,         // "sorttime"
        SortByExtension,    // "sortext"
        FolderStart,        // "folderstart"
        FolderDots,         // "folderdots"
        AccessedWithinDays, // a number
        WrittenWithinDays,  // "-" n
        IncludeExtensions,  // ".ext" or "+.ext"
        ExcludeExtensions,  // "-.ext"
        Mnemonics,          // a word starting with "mne"
        Command,            // "cmd" x
        Offset,             // "offset" x y
        All,                // "*all"
        AllClose,           // "*allclose"
        FolderBack,         // "folderback"
        Omit,               // "omit"
        Center,             // "center"
        Under,              // "under"
        Runnable,           // "runnable"
        Explorer,           // "explorer"
        Explorer2,          // "explorer2"
        Other,              // any other word: ignored
    };

    // One keyword as read, with the tokens it consumed.
    struct Word {
        Keyword keyword = Keyword::Other;
        std::string text;                // as it stood in the line, its letters kept
        std::vector<std::string> values; // the following tokens it took, whatever they were
        bool operator==(const Word&) const = default;
    };

    enum class Order { Label, Time, Extension, None };

    // The keyword line cut at its first ";", read token by token (quoted tokens are one
    // token). Keywords are recognised in any letter case; words and values keep their letters.
    // A keyword that takes values consumes the next tokens. The menus take whatever follows;
    // the format dialog reads a column count or text limit without its number as 0 and lets
    // the next word stand (Numbers::OnlyDigits), so that no keyword after it is lost.
    enum class Numbers { AnyToken, OnlyDigits };
    static std::vector<Word> readWords(std::string_view format,
                                       Numbers numbers = Numbers::AnyToken);
    // The keyword line of the words: each word's text followed by its values, separated by
    // single blanks; a text or value that is empty or holds a blank is written in double quotes.
    static std::string writeWords(const std::vector<Word>& words);
    // The effects of the keywords; a later keyword of the same kind wins.
    static FolderMenuFormat parse(std::string_view format);
    // The leading decimal number of a value token ("22", "22x", "-3"); 0 when there is none.
    static int numberOf(std::string_view token);

    // A label is never cut beyond this many characters, whatever "maxtext" says.
    static constexpr int kMaxTextLimit = 30;

    int autoColumnEvery = 0; // 0: no automatic columns
    bool autoColumnBar = true;
    bool autoColumnsInEveryMenu = false;
    std::optional<int> maxText; // 1 to kMaxTextLimit
    bool noSubmenu = false;
    bool noSubfolders = false;
    bool keepEmpty = false;
    bool noFiles = false;
    bool noExtension = false;
    Order order = Order::Label;
    bool folderStart = false;
    bool folderDots = false;
    std::optional<int> accessedWithinDays;
    std::optional<int> writtenWithinDays;
    // Each with its leading dot, lower case. An inclusion list exists once a keyword gave one,
    // even one that named no extension.
    bool hasInclusionList = false;
    std::vector<std::string> includeExtensions;
    std::vector<std::string> excludeExtensions;
    bool mnemonics = false;
    std::optional<std::string> command;

    // The filters on a file's extension (its name from the last "."; empty when it has none).
    bool extensionPasses(std::string_view extension) const;
    // The filters on a file's age; `now` and the times in seconds.
    bool agePasses(std::int64_t now, std::int64_t lastWrite, std::int64_t lastAccess) const;
};

} // namespace tarn
