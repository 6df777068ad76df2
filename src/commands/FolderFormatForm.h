#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/FolderMenuFormat.h"

namespace tarn {

class UserInterface;

// "*Menu Folder format": the format keywords of a folder menu as check boxes, lists and
// fields. The line is read with the folder menus' own keyword reader, so the dialog knows a
// keyword exactly when the menus do; words it has no control for are carried through and
// written back after its own.
class FolderFormatForm {
public:
    static constexpr const char* kTitle = "*Menu Folder format";
    static constexpr int kHelpTopic = 126;
    static constexpr int kMaxColumnCount = 99;
    static constexpr int kNoTextLimit = 64;
    // The written line holds at most this many characters.
    static constexpr std::size_t kMaxLineLength = 253;

    static constexpr const char* kColumnCaption =
        "Start new column after this number of entries (0 disables).";
    static constexpr const char* kLineCaption = "Include line between columns.";
    static constexpr const char* kSubmenusCaption = "Submenus too.";
    static constexpr const char* kTextLimitCaption =
        "Limit text to this number of characters (max 64).";
    static constexpr const char* kSortCaption = "How to sort entries";
    static constexpr const char* kExtensionsCaption =
        "Leave blank to include all extensions.  Enter extensions preceded by . to include only "
        "them.  Enter extensions preceded by -. to exclude them.";
    static constexpr const char* kCommandCaption =
        "Leave blank to execute file with its default command.  Enter command to execute file "
        "with that command.";

    // The check boxes, in the order their keywords are written.
    enum Box {
        FolderDots,
        FolderStart,
        NoFolders,
        Mnemonics,
        NoExtension,
        FolderBack,
        NoSubdirectories,
        NoFiles,
        Explorer, // gray: "explorer2"
        NoIcons,
        Center, // gray: "under"
        kBoxCount,
    };
    struct BoxInfo {
        const char* keyword;
        const char* caption;
        bool threeState;
    };
    static std::span<const BoxInfo> boxes();

    enum class Sort { Name, Date, Extension, None };
    static std::span<const char* const> sortNames();

    // Check states: 0 unchecked, 1 checked, 2 gray (three-state boxes only).
    std::array<int, kBoxCount> checks{};
    Sort sort = Sort::Name;
    std::string columnCount = "0"; // the fields as typed; checked on OK
    bool lineBetweenColumns = false;
    bool submenusToo = false;
    std::string textLimit = "64";
    std::string extensions;
    std::string command;
    // The words of the line that no control of the dialog holds, in their order.
    std::vector<FolderMenuFormat::Word> carried;

    // `line` gives the keyword line and receives the new one on OK.
    FolderFormatForm(std::string& line, UserInterface& ui);

    // The controls from a keyword line (done on construction).
    void read(std::string_view line);
    // The keyword line of the controls, or the message that refuses them.
    struct Composed {
        std::optional<std::string> line;
        std::string message;
        enum class Field { None, ColumnCount, TextLimit, Extensions, Command } field = Field::None;
    };
    Composed compose() const;
    // OK: the new line into the caller's text; false, with the message shown and nothing
    // written, when the controls are refused.
    bool ok();
    void help();

private:
    std::string& line_;
    UserInterface& ui_;
};

} // namespace tarn
