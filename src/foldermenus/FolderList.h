#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace tarn {

// One item of a folder list ("Start Menu,sep,AllStart Menu,sep,Desktop"): a folder, a special
// folder name, or a separator of the top menu.
struct FolderListItem {
    enum class Kind {
        Folder,          // `path` as written
        Special,         // `special`, then `subfolder` inside it (may be empty)
        Separator,       // "Separator", "Sep": a line in the top menu
        ColumnSeparator, // "ColSep": the next top-menu entry starts a new column
    };
    Kind kind = Kind::Folder;
    std::string path;
    SpecialFolder special = SpecialFolder::Desktop;
    std::string subfolder;
    bool operator==(const FolderListItem&) const = default;

    // Items are separated by commas; blanks around an item are dropped and empty items
    // skipped. Names compare without regard to case.
    static std::vector<FolderListItem> parse(std::string_view folderList);
};

} // namespace tarn
