#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarn {

// A file-chooser filter: a caption and its patterns ("*.tcf"), shown in order.
struct FileFilter {
    std::string caption;
    std::string patterns;
};

// Everything the editor asks of the user goes through this service, so that logic which asks
// questions runs headless in tests with a scripted answerer. Texts are ANSI bytes, as stored.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Message box titled "Tarnwick", on top, OK only.
    virtual void showMessage(const std::string& text, const std::string& second = {}) = 0;
    // Same, with Yes and No; true for Yes.
    virtual bool askYesNo(const std::string& text, const std::string& second = {}) = 0;
    // File-open chooser; the file must exist. Empty optional when cancelled.
    virtual std::optional<std::string> chooseOpenFile(const std::string& title,
                                                      const std::vector<FileFilter>& filters,
                                                      const std::string& startPath = {}) = 0;
};

// The two texts of a message box are joined and cut to the size of the box's text buffer.
std::string joinMessageTexts(const std::string& text, const std::string& second);

} // namespace tarn
