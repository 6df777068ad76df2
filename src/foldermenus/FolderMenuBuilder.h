#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/CommandSyntax.h"
#include "commands/FolderMenuChoice.h"
#include "commands/FolderMenuFormat.h"
#include "foldermenus/FolderList.h"
#include "foldermenus/FolderMenu.h"
#include "foldermenus/FolderMenuPopup.h"
#include "foldermenus/Shortcut.h"

namespace tarn {

struct DesktopEntry;
class Platform;

// Builds the popup menus of a folder-menu pick from folder listings: which entries, in which
// order, with which labels and in which columns. One pick: begin, one or more builds, show
// the menus, choose, destroy. The entries and their texts are kept until the next begin.
class FolderMenuBuilder {
public:
    static constexpr std::size_t kMaxEntries = 1000;
    // Submenus are made only while fewer menus than this exist.
    static constexpr std::size_t kMaxMenus = 399;
    // Subfolders deeper than this below a listed folder are not entered.
    static constexpr int kMaxDepth = 16;
    // Entries of the first folder of a list that get mnemonics ("0"-"9", then "A"-"Z").
    static constexpr int kMaxMnemonics = 36;

    static constexpr const char* kEmptyFolderText = "(Empty directory)";
    static constexpr const char* kTooManyFilesText = "(Too many files to include all)";
    static constexpr const char* kTooManyFoldersText = "(Too many folders to include all)";
    static constexpr const char* kNamesLeftOutText =
        "(Names with characters the configuration cannot hold left out)";

    enum class ChoiceResult {
        None,   // not an id of this pick
        Beep,   // an entry without a command
        Chosen, // the choice is filled in
    };

    // Starts a pick: no entries, no menus, ids from firstId on.
    void begin(int firstId);
    // Appends the entries of the listed folders to menus()[topMenu], or to a new menu when
    // none is given (or the one given does not exist); returns the top menu's index. An item
    // height of 0 takes the metrics' one, or when that is 0 too, the one of their menu font.
    int build(Platform& platform, std::string_view folderList, std::string_view format,
              const MenuMetrics& metrics, int itemHeight = 0,
              std::optional<int> topMenu = std::nullopt);
    // The chosen id's entry, with a shortcut read (the system may ask the user about a moved
    // target). A shortcut is followed only to a command that a command text with `separator`
    // (the setting; none by default) can hold.
    ChoiceResult choose(Platform& platform, int id, FolderMenuChoice& choice,
                        char separator = kNoSeparatorCode) const;
    // The menus of the pick are gone; the entries stay until the next begin.
    void destroy();
    // Everything is freed.
    void release();

    const std::vector<FolderMenu>& menus() const { return menus_; }
    int firstId() const { return firstId_; }
    std::size_t entryCount() const { return entries_.size(); }

private:
    struct Entry {
        std::string label;
        std::string commandPath;    // empty for a subfolder; in the code page
        std::string fileSystemPath; // of a file: the path as the file system names it
        bool folder = false;
        int submenu = -1;
        int folderNumber = 0;
        std::int64_t lastWriteTime = 0;
        std::string extension; // of a file
        std::optional<IconSource> icon;
    };

    std::vector<std::string> foldersOf(Platform& platform, const FolderListItem& item) const;
    // `entriesOnly`: of the files, only desktop entries are offered (and below, in subfolders).
    void enumerate(Platform& platform, const std::vector<std::string>& folders, int target,
                   int depth, bool entriesOnly = false);
    void order(std::vector<std::size_t>& entries) const;
    bool sortsBefore(const Entry& a, const Entry& b) const;
    void append(int target, int folderNumber, const std::vector<std::size_t>& entries);
    void appendNote(int target, const char* text);
    static ShortcutInfo inCodePage(Platform& platform, const ShortcutInfo& shortcut);
    // A file's icon; a desktop entry's (read already, nullptr for other files) names its own.
    static IconSource iconOfFile(const std::string& path, const DesktopEntry* desktop,
                                 char separator);
    std::optional<std::string> fileLabel(const std::string& name, std::string_view extension,
                                         const DesktopEntry* desktop) const;

    int firstId_ = 0;
    std::vector<Entry> entries_;
    std::vector<FolderMenu> menus_;
    int mnemonicsGiven_ = 0;

    // Of the build under way.
    FolderMenuFormat format_;
    int rows_ = 2;
    int top_ = 0;
    int nextFolderNumber_ = 0;
    bool columnPending_ = false;
    bool entriesLeftOut_ = false;
    bool foldersLeftOut_ = false;
    bool namesLeftOut_ = false;
};

} // namespace tarn
