/*
 * Turns a folder list into popup menus held as plain data, and later turns the id a menu reports
 * back into a command. For each folder item, build has enumerate store entries and make submenus
 * by calling itself, then order sorts the entry indexes and append turns them into menu items. An
 * id is firstId_ plus the entry's index in entries_, so a stored entry must keep its place until
 * the pick is over. The calls of one pick start with begin, may hold several builds that share
 * entries and menus, and end with choose, which reads entries_ alone and therefore still works
 * after destroy.
 */
#include "foldermenus/FolderMenuBuilder.h"

#include "commands/CommandSyntax.h"
#include "foldermenus/FolderMenuRules.h"
#include "foldermenus/Shortcut.h"
#include "platform/DesktopEntry.h"
#include "platform/FileNames.h"
#include "platform/Platform.h"
#include "shared/AnsiCodec.h"

#include <utility>

namespace tarn {

namespace rules = folder_menu_rules;

namespace {

// The special folders where build may narrow the files to desktop entries, if the platform says
// its start menu holds such files. A folder written as a plain path is not narrowed, even when it
// names the same directory.
bool isStartMenuFolder(SpecialFolder special) {
    return special == SpecialFolder::StartMenu || special == SpecialFolder::AllStartMenu ||
           special == SpecialFolder::Programs || special == SpecialFolder::AllPrograms;
}

// Indexed by mnemonicsGiven_. Its 36 characters match kMaxMnemonics, so the two must change
// together or append would read past the last letter.
constexpr char kMnemonicCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Only paths that a command text can hold are offered: the text has room for the path (and
// the parameter mark after a path with blanks), and the path neither ends in a blank nor holds
// the mark or a NUL, which the command syntax would take for something else.
bool fitsCommandText(const std::string& path) {
    const std::size_t room = kMaxCommandTextLength - (path.find(' ') == std::string::npos ? 0 : 1);
    // An empty path is refused first, since back() and front() need a character. A leading double
    // quote is refused too.
    return !path.empty() && path.size() <= room && path.back() != ' ' &&
           path.find(kParameterMark) == std::string::npos && path.find('\0') == std::string::npos &&
           path.front() != '"';
}

// The same for a shortcut's arguments: the mark would end the program part inside them, and a
// NUL ends the text where the file stores it.
bool argumentsFitCommandText(const std::string& arguments) {
    return arguments.find(kParameterMark) == std::string::npos &&
           arguments.find('\0') == std::string::npos;
}

// Adds the separator just once, so "C:\Games" and "C:\Games\" both give "C:\Games\". An empty
// folder would become the separator alone, so foldersOf skips empty special folders before it
// calls this.
std::string withTrailingSeparator(std::string folder, char separator) {
    if (folder.empty() || folder.back() != separator) {
        folder += separator;
    }
    return folder;
}

// A folder of the list as the file system names it: the list is stored text, in the code page
// and with the backslash between its folders.
std::string onFileSystem(Platform& platform, std::string_view stored) {
    // The conversion comes before the backslashes are replaced: in some double-byte code pages the
    // second byte of a character has the value of a backslash, and replacing it in the stored text
    // would break that character.
    std::string path = ansiToFileName(platform, stored);
    const char separator = platform.pathSeparator();
    if (separator != '\\') {
        for (char& c : path) {
            if (c == '\\') {
                c = separator;
            }
        }
    }
    return path;
}

} // namespace

// Needed before the first build of each pick. Calling it between two builds of one pick would
// throw away the entries behind the ids already given out.
void FolderMenuBuilder::begin(int firstId) {
    firstId_ = firstId;
    entries_.clear();
    menus_.clear();
    mnemonicsGiven_ = 0;
}

// Resets the state of a single build but appends to entries_ and menus_, so ids and menu indexes
// from earlier builds of the pick stay valid. The count of mnemonics given also runs on from one
// build to the next.
int FolderMenuBuilder::build(Platform& platform, std::string_view folderList,
                             std::string_view format, const MenuMetrics& metrics, int itemHeight,
                             std::optional<int> topMenu) {
    // Without a given height, the one the menus are drawn with, else the font's rule.
    const int height =
        itemHeight != 0 ? itemHeight
        : metrics.itemHeight != 0
            ? metrics.itemHeight
            : rules::menuItemHeightFromFont(metrics.menuFontHeight, metrics.verticalDpi);
    rows_ = rules::rowsPerColumn(metrics.screenHeight, height);
    format_ = FolderMenuFormat::parse(format);
    // Numbers the calls of enumerate. The first folder item of the list gets 0, which append takes
    // as the sign for mnemonics.
    nextFolderNumber_ = 0;
    columnPending_ = false;
    entriesLeftOut_ = false;
    foldersLeftOut_ = false;
    namesLeftOut_ = false;

    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // one.
    if (topMenu && *topMenu >= 0 && static_cast<std::size_t>(*topMenu) < menus_.size()) {
        top_ = *topMenu;
    } else {
        menus_.emplace_back();
        // The top menu is kept as an index, not a reference: enumerate adds submenus to menus_,
        // which may move the menus in memory.
        top_ = static_cast<int>(menus_.size() - 1);
    }

    for (const FolderListItem& item : FolderListItem::parse(folderList)) {
        switch (item.kind) {
        case FolderListItem::Kind::Separator: {
            // A pending column break is not used up by a separator; it waits for the next entry or
            // note of the top menu.
            FolderMenu::Item separator;
            separator.type = FolderMenu::Item::Type::Separator;
            menus_[top_].items.push_back(std::move(separator));
        } break;
        case FolderListItem::Kind::ColumnSeparator:
            // Just a flag, so several column separators in a row act as one, and one with no entry
            // or note after it has no effect.
            columnPending_ = true;
            break;
        case FolderListItem::Kind::Folder:
        case FolderListItem::Kind::Special: {
            // Comparing the entry count also covers a folder that cannot be read and one whose
            // files were all filtered out: both get the note for an empty folder.
            const std::size_t before = entries_.size();
            enumerate(platform, foldersOf(platform, item), top_, 0,
                      item.kind == FolderListItem::Kind::Special &&
                          isStartMenuFolder(item.special) &&
                          platform.startMenuHoldsDesktopEntries());
            if (entries_.size() == before) {
                appendNote(top_, kEmptyFolderText);
            }
            break;
        }
        }
    }
    // The notes come once per build, at the end of the top menu, even when the entries were left
    // out of a submenu.
    if (entriesLeftOut_) {
        appendNote(top_, kTooManyFilesText);
    }
    if (foldersLeftOut_) {
        appendNote(top_, kTooManyFoldersText);
    }
    if (namesLeftOut_) {
        appendNote(top_, kNamesLeftOutText);
    }
    return top_;
}

std::vector<std::string> FolderMenuBuilder::foldersOf(Platform& platform,
                                                      const FolderListItem& item) const {
    const char separator = platform.pathSeparator();
    std::vector<std::string> folders;
    if (item.kind == FolderListItem::Kind::Folder) {
        folders.push_back(withTrailingSeparator(onFileSystem(platform, item.path), separator));
        return folders;
    }
    const std::string subfolder = onFileSystem(platform, item.subfolder);
    // One special folder can stand for several directories. They are returned together so that
    // enumerate sorts their entries as one list. These paths come from the platform and are used
    // as they are; only the text from the list is converted.
    for (const std::string& folder : platform.specialFolders(item.special)) {
        if (folder.empty()) {
            continue;
        }
        std::string path = withTrailingSeparator(folder, separator);
        if (!subfolder.empty()) {
            // For example "/usr/share/applications" with the subfolder "Games" gives
            // "/usr/share/applications/Games/".
            path = withTrailingSeparator(path + subfolder, separator);
        }
        folders.push_back(std::move(path));
    }
    return folders;
}

std::optional<std::string> FolderMenuBuilder::fileLabel(const std::string& name,
                                                        std::string_view extension,
                                                        const DesktopEntry* desktop) const {
    // `name` is in the code page already.
    std::string label = name;
    const bool shortcut = rules::sameFolded(extension, ".lnk") ||
                          rules::sameFolded(extension, ".pif") ||
                          rules::sameFolded(extension, ".desktop");
    if (shortcut || format_.noExtension) {
        // `extension` must be the ending of this same name, or the subtraction would wrap around.
        // "Editor.lnk" has 10 characters and its extension 4, which leaves "Editor".
        label.resize(label.size() - extension.size());
    }
    if (desktop != nullptr) {
        // A desktop entry shows its own name, and none at all where the desktop leaves it out.
        if (!desktop->shown) {
            return std::nullopt;
        }
        // A name the code page cannot write would reach the item's name field changed.
        if (const std::optional<std::string> own = utf8ToAnsiExactly(desktop->name);
            own && !own->empty()) {
            label = *own;
        }
    }
    if (label.empty()) {
        label = name;
    }
    // Shortening comes before the cut. A label of 40 characters becomes 15 + 3 + 11 = 29, and a
    // limit of 20 then leaves the 15 first characters, the dots and 2 of the tail.
    return rules::cutLabel(rules::shortenedLabel(label), format_.maxText);
}

// Lists the given folders as one group and adds their entries to the menu `target`. Entries are
// stored in the order they are found and `mine` collects the indexes made by this call, so sorting
// moves indexes and leaves the ids alone. Equal names from two folders are not merged; each gets
// its own entry.
void FolderMenuBuilder::enumerate(Platform& platform, const std::vector<std::string>& folders,
                                  int target, int depth, bool entriesOnly) {
    const int folderNumber = nextFolderNumber_++;
    const char separator = platform.pathSeparator();
    const std::int64_t now = platform.currentTime();
    std::vector<std::size_t> mine;

    for (const std::string& folder : folders) {
        const std::optional<std::vector<FolderEntry>> listing = platform.listFolder(folder);
        if (!listing) {
            continue; // unreadable: nothing from it
        }
        for (const FolderEntry& found : *listing) {
            // The limit counts the entries of the whole pick, submenus included, so a subfolder
            // that fills it also ends the listing of its parent.
            if (entries_.size() >= kMaxEntries) {
                entriesLeftOut_ = true;
                break;
            }
            // This also drops "." and "..", which would otherwise send the recursion back into the
            // same folder or up to its parent.
            if (found.name.empty() || found.name.front() == '.') {
                continue;
            }
            // Labels and commands are stored in the code page: a name it cannot write is left
            // out, never stored changed.
            const std::optional<std::string> name = fileNameToAnsi(platform, found.name);
            if (!name) {
                namesLeftOut_ = true;
                continue;
            }

            if (found.kind == FolderEntry::Kind::Folder) {
                // A listed folder has depth 0, so the deepest folder read has depth 16, and
                // subfolders found in it are passed over without a note.
                if (format_.noSubfolders || depth >= kMaxDepth) {
                    continue;
                }
                // menus_ holds the top menus as well: with one top menu, at most 398 submenus
                // exist at a time. An empty submenu that is removed below gives its place back.
                if (menus_.size() >= kMaxMenus) {
                    foldersLeftOut_ = true;
                    continue;
                }
                const std::string subfolder = folder + found.name + separator;
                if (format_.noSubmenu) {
                    // The nested call appends its entries before it returns, while those of this
                    // call wait until its loop is done. The subfolder's files therefore stand
                    // ahead of this folder's own, and each folder is sorted by itself.
                    enumerate(platform, {subfolder}, top_, depth + 1, entriesOnly);
                    continue;
                }
                std::string label = rules::cutLabel(rules::shortenedLabel(*name), format_.maxText);
                if (format_.folderDots) {
                    // Added after the cut, so a folder label can be three characters longer than
                    // the limit.
                    label += "...";
                }
                menus_.emplace_back();
                // The menu and its entry are made before the recursion, so everything below them
                // gets higher indexes. Both are remembered as indexes because the recursion may
                // move the vectors' contents.
                const int submenu = static_cast<int>(menus_.size() - 1);
                const std::size_t index = entries_.size();
                entries_.push_back({std::move(label),
                                    {},
                                    {},
                                    true,
                                    submenu,
                                    folderNumber,
                                    found.lastWriteTime,
                                    {},
                                    IconSource::shellIcon(folder + found.name, true, true)});
                enumerate(platform, {subfolder}, submenu, depth + 1, entriesOnly);
                // With the entry at index 5, a size of 6 means that nothing was added below it.
                // Empty subfolders further down have already removed themselves, so this test
                // covers the whole branch. No menu item refers to the index yet, so it can be used
                // again.
                if (!format_.keepEmpty && entries_.size() == index + 1) {
                    // Nothing below it: the entry and its menu are the last ones made.
                    entries_.pop_back();
                    menus_.pop_back();
                } else {
                    mine.push_back(index);
                }
                continue;
            }

            // A file, or a link to a folder, which is offered but never entered.
            if (format_.noFiles) {
                continue;
            }
            if (entriesOnly && !isDesktopEntryPath(*name)) {
                continue;
            }
            // A view into `name`, which must stay unchanged until the extension is copied into the
            // entry.
            const std::string_view extension = rules::extensionOf(*name);
            // Filtering comes before the path is converted and a desktop entry is read, which
            // saves that work for files that are not offered.
            if (!format_.extensionPasses(extension) ||
                !format_.agePasses(now, found.lastWriteTime, found.lastAccessTime)) {
                continue;
            }
            std::string path = folder + found.name;
            // The whole path is converted although the name passed, because the folder part may
            // hold characters the code page cannot write. The entry keeps both forms: this one for
            // the command, `path` for reading the file.
            const std::optional<std::string> command = fileNameToAnsi(platform, path);
            if (!command) {
                namesLeftOut_ = true;
                continue;
            }
            if (!fitsCommandText(*command)) {
                continue;
            }
            // A desktop entry is read once, for its label and its icon.
            std::optional<DesktopEntry> desktop;
            if (isDesktopEntryPath(*name)) {
                desktop = platform.readDesktopEntry(path);
            }
            // A desktop entry that cannot be read is still offered, with its file name as the
            // label and the shell's icon.
            const DesktopEntry* entry = desktop ? &*desktop : nullptr;
            std::optional<std::string> label = fileLabel(*name, extension, entry);
            if (!label) {
                continue;
            }
            mine.push_back(entries_.size());
            // Must come before the next statement, which moves `path` into the entry.
            IconSource icon = iconOfFile(path, entry, separator);
            entries_.push_back({std::move(*label), composeCommandLine(*command, {}),
                                std::move(path), false, -1, folderNumber, found.lastWriteTime,
                                std::string(extension), std::move(icon)});
        }
        if (entries_.size() >= kMaxEntries) {
            break;
        }
    }

    order(mine);
    append(target, folderNumber, mine);
}

bool FolderMenuBuilder::sortsBefore(const Entry& a, const Entry& b) const {
    // Folders go ahead whatever the sort key is. With Order::None, order returns before asking,
    // and the listing's order stays.
    if (format_.folderStart && a.folder != b.folder) {
        return a.folder;
    }
    switch (format_.order) {
    case FolderMenuFormat::Order::Label:
        return rules::compareFolded(a.label, b.label) < 0;
    case FolderMenuFormat::Order::Time:
        // Newest first; of equal times the one listed later.
        return a.lastWriteTime >= b.lastWriteTime;
    case FolderMenuFormat::Order::Extension: {
        // Folders and files without an extension form one group at the front, sorted by label.
        // Thus "b.txt", "a.zip" and "notes" come out as "notes", "b.txt", "a.zip".
        const bool aPlain = a.folder || a.extension.empty();
        const bool bPlain = b.folder || b.extension.empty();
        if (aPlain != bPlain) {
            return aPlain;
        }
        if (const int byExtension = rules::compareFolded(a.extension, b.extension);
            byExtension != 0) {
            return byExtension < 0;
        }
        return rules::compareFolded(a.label, b.label) < 0;
    }
    case FolderMenuFormat::Order::None:
        break;
    }
    return false;
}

void FolderMenuBuilder::order(std::vector<std::size_t>& entries) const {
    if (format_.order == FolderMenuFormat::Order::None) {
        return;
    }
    // Selection order: each place takes the first of the remaining entries.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The scan makes up to 499,500 comparisons for 1000 entries. The swap can change the order
        // of entries that compare equal: A, B, C with the same time under Order::Time come out as
        // C, A, B.
        std::size_t best = i;
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            if (sortsBefore(entries_[entries[j]], entries_[entries[best]])) {
                best = j;
            }
        }
        std::swap(entries[i], entries[best]);
    }
}

void FolderMenuBuilder::append(int target, int folderNumber,
                               const std::vector<std::size_t>& entries) {
    using Item = FolderMenu::Item;
    const bool automatic =
        format_.autoColumnEvery > 0 && (target == top_ || format_.autoColumnsInEveryMenu);
    // Both counts start at zero in each call, so they cover the entries of this call and not items
    // already in the menu. With rows_ at 20, the 21st entry starts a new column.
    int inColumn = 0;
    int sinceAutomatic = 0;
    for (const std::size_t index : entries) {
        const Entry& entry = entries_[index];
        Item item;
        item.label = entry.label;
        item.icon = entry.icon;
        if (entry.folder) {
            item.type = Item::Type::Submenu;
            item.submenu = entry.submenu;
        } else {
            item.type = Item::Type::Command;
            // The reverse of the subtraction in choose: with firstId_ 100, the entry at index 7
            // gets id 107.
            item.id = firstId_ + static_cast<int>(index);
        }

        // A column separator from the list goes first, then a full column, then the automatic
        // break, so an entry gets one break even when several are due. Any break restarts both
        // counts.
        if (target == top_ && columnPending_) {
            item.columnBreak = Item::ColumnBreak::WithBar;
            columnPending_ = false;
        } else if (inColumn >= rows_) {
            item.columnBreak = Item::ColumnBreak::WithBar;
        } else if (automatic && sinceAutomatic >= format_.autoColumnEvery) {
            item.columnBreak =
                format_.autoColumnBar ? Item::ColumnBreak::WithBar : Item::ColumnBreak::WithoutBar;
        }
        if (item.columnBreak != Item::ColumnBreak::None) {
            inColumn = 0;
            sinceAutomatic = 0;
        }
        ++inColumn;
        ++sinceAutomatic;

        // Just the entries of the first listed folder get a mnemonic, subfolders as well as files.
        // The first ten take the digits and the eleventh takes 'A'; after 36 the rest go without.
        if (format_.mnemonics && folderNumber == 0 && target == top_ &&
            mnemonicsGiven_ < kMaxMnemonics) {
            item.mnemonic = kMnemonicCharacters[mnemonicsGiven_++];
        }
        menus_[target].items.push_back(std::move(item));
    }
}

void FolderMenuBuilder::appendNote(int target, const char* text) {
    FolderMenu::Item note;
    note.type = FolderMenu::Item::Type::Note;
    note.label = text;
    // A note uses up a pending column break just as an entry does, so the break does not carry
    // over to a later entry.
    if (target == top_ && columnPending_) {
        note.columnBreak = FolderMenu::Item::ColumnBreak::WithBar;
        columnPending_ = false;
    }
    menus_[target].items.push_back(std::move(note));
}

IconSource FolderMenuBuilder::iconOfFile(const std::string& path, const DesktopEntry* desktop,
                                         char separator) {
    if (desktop != nullptr) {
        // A desktop entry shows the icon it names, by the theme or as a file.
        const ShortcutIcon named = desktopEntryIcon(*desktop, separator);
        if (named.themeName) {
            IconSource theme;
            theme.kind = IconSource::Kind::ThemeIcon;
            theme.name = named.path;
            theme.path = path;
            theme.small = true;
            return theme;
        }
        if (!named.path.empty()) {
            return IconSource::fileIcon(named.path, named.index, true);
        }
    }
    // Reached for ordinary files, and for a desktop entry that names no icon.
    return IconSource::shellIcon(path, false, true);
}

ShortcutInfo FolderMenuBuilder::inCodePage(Platform& platform, const ShortcutInfo& shortcut) {
    ShortcutInfo converted;
    const std::optional<std::string> target = fileNameToAnsi(platform, shortcut.targetPath);
    const std::optional<std::string> arguments = fileNameToAnsi(platform, shortcut.arguments);
    const std::optional<std::string> workFolder = fileNameToAnsi(platform, shortcut.workFolder);
    // All or nothing: if one of the three texts cannot be written, the whole shortcut is given up,
    // so that no command is made with changed text.
    if (!target || !arguments || !workFolder) {
        return converted;
    }
    converted.found = true;
    converted.targetPath = *target;
    converted.arguments = *arguments;
    converted.workFolder = *workFolder;
    converted.description = shortcut.description; // the reader gives it in the code page
    return converted;
}

FolderMenuBuilder::ChoiceResult FolderMenuBuilder::choose(Platform& platform, int id,
                                                          FolderMenuChoice& choice,
                                                          char separator) const {
    // The lower bound is tested first, so the difference cast here is never negative. Ids that
    // belong to no stored entry end here, such as every id after release.
    if (id < firstId_ || static_cast<std::size_t>(id - firstId_) >= entries_.size()) {
        return ChoiceResult::None;
    }
    const Entry& entry = entries_[static_cast<std::size_t>(id - firstId_)];
    // Cuts the parameter mark off again, if the command has one. A subfolder's command is empty,
    // which leads to the beep.
    const std::string program = entry.commandPath.substr(0, entry.commandPath.find(kParameterMark));
    if (program.empty()) {
        return ChoiceResult::Beep;
    }
    // Cleared only now, so `choice` stays as the caller had it when the result is None or Beep.
    choice = FolderMenuChoice{};
    if (isShortcutPath(program)) {
        // Read through the file system's own path, since the code page form in `program` need not
        // name the file there.
        ShortcutInfo shortcut = readShortcut(platform, entry.fileSystemPath, true);
        if (shortcut.found && isDesktopEntryPath(program)) {
            // A desktop entry holds UTF-8 file names; one that the code page cannot write is
            // as good as none.
            shortcut = inCodePage(platform, shortcut);
        }
        // A target that no command text could hold is as good as none: the shortcut itself
        // then stays the program, and runs what it names. A separator in the target would end
        // the command inside it (one in the arguments starts a further command, as typed).
        const bool separated =
            separatorInUse(separator) && shortcut.targetPath.find(separator) != std::string::npos;
        // An empty target fails fitsCommandText, so a shortcut without one also falls through to
        // the plain choice below.
        if (shortcut.found && shortcut.targetPath.size() < kMaxCommandTextLength &&
            fitsCommandText(shortcut.targetPath) && !separated &&
            argumentsFitCommandText(shortcut.arguments)) {
            choice.name = shortcut.description.empty() ? entry.label : shortcut.description;
            choice.program = shortcut.targetPath;
            choice.fromShortcut = true;
            choice.arguments = shortcut.arguments;
            choice.workFolder = shortcut.workFolder;
            return ChoiceResult::Chosen;
        }
    }
    // For ordinary files and for shortcuts that could not be followed. Arguments and work folder
    // stay as the reset above left them.
    choice.name = entry.label;
    choice.program = program;
    return ChoiceResult::Chosen;
}

void FolderMenuBuilder::destroy() {
    // Menu indexes returned by build are no longer valid after this, while ids still are.
    menus_.clear();
}

void FolderMenuBuilder::release() {
    // Swapping with an empty vector gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<Entry>().swap(entries_);
    std::vector<FolderMenu>().swap(menus_);
    mnemonicsGiven_ = 0;
}

} // namespace tarn
