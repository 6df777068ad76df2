#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarn {

// A desktop entry (".desktop"): the keys of its [Desktop Entry] group that a shortcut needs.
// Values are taken as written, with the escapes of string values resolved (\s \n \t \r \\);
// localized keys such as Name[de] are not read. Texts stay UTF-8, as the file has them.
class DesktopEntry {
public:
    static constexpr std::size_t kMaxFileSize = 1024 * 1024;

    // Nothing when the text has no [Desktop Entry] group.
    static std::optional<DesktopEntry> parse(std::string_view text);

    // An Exec value split into the program and its arguments by the entry's own rules: blanks
    // separate arguments; an argument in double quotes keeps its blanks, and inside the quotes
    // a backslash takes the next of " ` $ \ as it is. Field codes (%f %F %u %U %i %c %k and
    // the old ones) are removed, and an argument that was nothing but field codes goes with
    // them; %% stands for %. Nothing for an unclosed quote.
    static std::optional<std::vector<std::string>> splitExec(std::string_view exec);

    // The arguments as one parameter text: an argument with a blank, a tab or a double quote,
    // or an empty one, is put in double quotes (a quote inside as \", backslashes before a
    // quote doubled), so that the program receives the arguments as they were.
    static std::string joinArguments(const std::vector<std::string>& arguments);

    std::string type;
    std::string name;
    std::string exec;
    std::string path;
    std::string icon;
    bool noDisplay = false;
    bool hidden = false;
};

} // namespace tarn
