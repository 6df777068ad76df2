#pragma once

#include <string>

namespace tarn {

struct CommandRecord;

// What a chosen folder-menu entry puts into a command: the file itself, or for a shortcut its
// target, arguments and working folder.
struct FolderMenuChoice {
    std::string name;    // for a name field: the shortcut's description, else the label
    std::string program; // for the command field
    bool fromShortcut = false;
    std::string arguments;  // from a shortcut: for the parameter field
    std::string workFolder; // from a shortcut: for the work-folder field

    // The program replaces the record's program part. From a shortcut the parameters and the
    // work folder are replaced as well; otherwise they stay. Further commands after the
    // separator stay in any case.
    void putInto(CommandRecord& record, char separator) const;

    bool operator==(const FolderMenuChoice&) const = default;
};

} // namespace tarn
