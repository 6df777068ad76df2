#pragma once

#include <string>
#include <vector>

namespace tarn {

// The conventional options of the editor, beside the utility's command line: "--help" and
// "--version" as the only argument print and end, without a window. They cannot clash with
// the utility's forms, which start with "*" or "?" or name a file, and a file named "--help"
// is still opened as "./--help".
class EditorUsage {
public:
    enum class Request { None, Help, Version };

    static Request requestOf(const std::vector<std::string>& arguments);
    static std::string helpText();
    static std::string versionText();
};

} // namespace tarn
