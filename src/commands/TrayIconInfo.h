#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarn {

// A captured tray icon as the utility looks it up: its callback message, its number within its
// owner, the caption and class of the owner's top-level window, and whether the owner is a
// child of that window.
struct TrayIconInfo {
    static constexpr char kSeparator = '\xFE';
    static constexpr char kProgramMark = '\xF8'; // the caption is the program's name
    static constexpr char kChildOwnerMark = '\xF7';

    std::uint32_t message = 0;
    std::uint32_t iconNumber = 0;
    std::string caption; // with kProgramMark first when it is the program's name
    std::string windowClass;
    bool childOwner = false;

    // The entry: "%u %u %s%c%s" of message, icon number, caption, separator and class, then
    // kChildOwnerMark for a child owner.
    std::string format() const;

    // The bytes that would break the entry or its line taken out of a caption or class name:
    // control characters and the three marks.
    static std::string cleanWindowText(std::string_view text);
    // The caption of an owner without one: kProgramMark and the program's file name without
    // folder and extension.
    static std::string programCaption(std::string_view programPath);
};

// The info file beside the configuration: an INI file whose section "Tray Icons" maps the
// names the user chose to TrayIconInfo entries. Other sections and lines are the utility's and
// stay as they are, byte for byte. Names and sections are found without regard to letter case,
// as the system's profile functions do.
class TrayIconInfoFile {
public:
    static constexpr const char* kSection = "Tray Icons";
    static constexpr const char* kNameTitle = "Enter name for tray icon info";
    static constexpr const char* kBadNameMessage =
        "A tray icon name cannot hold \"=\", \"[\", \"]\" or control characters, nor start with "
        "\";\".";

    // Why a name (leading and trailing blanks removed) cannot be a key of the file; nothing
    // when it can.
    static std::optional<std::string> nameProblem(std::string_view name);

    // The names in the section, in the file's order; none when the file cannot be read.
    static std::vector<std::string> names(const std::string& path);
    // The value of a name, blanks around it removed; nothing when the name is not there.
    static std::optional<std::string> value(const std::string& path, std::string_view name);
    // Sets or adds the name (a new file when there is none), written as a whole; false when
    // the file exists but cannot be read, or cannot be written.
    static bool write(const std::string& path, std::string_view name, std::string_view value);
    // Takes the name out; true when it is gone (also when it was never there).
    static bool remove(const std::string& path, std::string_view name);
};

} // namespace tarn
