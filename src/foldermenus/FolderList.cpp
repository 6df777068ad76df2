/*
 * Turns a comma-separated folder list into items, in the order of the text. parse() cuts out and
 * trims each piece, and itemFor() classifies it: first as a fixed word, then as a Programs word
 * with an optional subfolder, and otherwise as a path.
 */
#include "foldermenus/FolderList.h"

#include <cctype>

namespace tarn {

namespace {

// Compares byte by byte, ignoring case. The casts matter because std::tolower is undefined for
// negative char values.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Removes blanks only; a tab stays part of the text.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

FolderListItem ofKind(FolderListItem::Kind kind) {
    FolderListItem item;
    item.kind = kind;
    return item;
}

FolderListItem special(SpecialFolder which, std::string_view subfolder = {}) {
    FolderListItem item;
    item.kind = FolderListItem::Kind::Special;
    item.special = which;
    item.subfolder = std::string(subfolder);
    return item;
}

FolderListItem itemFor(std::string_view text) {
    struct Name {
        const char* text;
        SpecialFolder which;
    };
    static constexpr Name kNames[] = {
        {"recent", SpecialFolder::Recent},         {"Desktop", SpecialFolder::Desktop},
        {"Start Menu", SpecialFolder::StartMenu},  {"Personal", SpecialFolder::Personal},
        {"AllDesktop", SpecialFolder::AllDesktop}, {"AllStart Menu", SpecialFolder::AllStartMenu},
    };
    // The whole text is compared before it is cut at a blank, since names such as "Start Menu"
    // contain one themselves.
    for (const Name& name : kNames) {
        if (sameName(text, name.text)) {
            return special(name.which);
        }
    }
    if (sameName(text, "Separator") || sameName(text, "Sep")) {
        return ofKind(FolderListItem::Kind::Separator);
    }
    if (sameName(text, "ColSep")) {
        return ofKind(FolderListItem::Kind::ColumnSeparator);
    }

    // "Programs Accessories": the word, its blanks, then a folder inside Programs.
    const std::size_t blank = text.find(' ');
    // Without a blank this is the whole text and `rest` stays empty, so "Programs" alone means the
    // folder itself.
    const std::string_view first = text.substr(0, blank);
    std::string_view rest;
    if (blank != std::string_view::npos) {
        rest = text.substr(blank);
        while (!rest.empty() && rest.front() == ' ') {
            rest.remove_prefix(1);
        }
    }
    if (sameName(first, "Programs") || sameName(first, "Program")) {
        return special(SpecialFolder::Programs, rest);
    }
    if (sameName(first, "AllPrograms") || sameName(first, "AllProgram")) {
        return special(SpecialFolder::AllPrograms, rest);
    }

    // No word matched, so the text is taken as a path as it stands; "Programs2" ends up here too.
    FolderListItem folder;
    folder.path = std::string(text);
    return folder;
}

} // namespace

std::vector<FolderListItem> FolderListItem::parse(std::string_view folderList) {
    std::vector<FolderListItem> items;
    while (true) {
        const std::size_t comma = folderList.find(',');
        const std::string_view text = trimmed(folderList.substr(0, comma));
        // Empty pieces are dropped: "recent,, Sep" gives two items.
        if (!text.empty()) {
            items.push_back(itemFor(text));
        }
        // Tested after the piece is handled, so the last one, which has no comma behind it, is
        // still read.
        if (comma == std::string_view::npos) {
            break;
        }
        folderList.remove_prefix(comma + 1);
    }
    return items;
}

} // namespace tarn
