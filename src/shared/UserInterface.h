#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarn {

// The font record the font chooser starts from and gives back (config/LogFont.h).
struct LogFont;

// A file-chooser filter: a caption and its patterns ("*.tcf"), shown in order.
struct FileFilter {
    std::string caption;
    std::string patterns;
};

// How far a long task has come, as the user sees it: nothing while the task is short; once it
// has taken longer than half a second, a progress dialog with Cancel.
class ProgressNotice {
public:
    static constexpr int kShowAfterMs = 500;

    virtual ~ProgressNotice() = default;
    // `done` of `total`; false once the user has asked to cancel (the task then stops and puts
    // back what it changed).
    virtual bool update(std::size_t done, std::size_t total) = 0;
};

// Everything the editor asks of the user goes through this service, so that logic which asks
// questions runs headless in tests with a scripted answerer. Texts are ANSI bytes, as stored.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Message box titled "Tarnwick", on top, OK only.
    virtual void showMessage(const std::string& text, const std::string& second = {}) = 0;
    // Message box titled `title` (a message that names the utility as a whole), on top, OK
    // only. The texts are joined and cut as showMessage's are.
    virtual void showTitledMessage(const std::string& title, const std::string& text) {
        (void)title;
        showMessage(text);
    }
    // Same as showMessage, with Yes and No; true for Yes.
    virtual bool askYesNo(const std::string& text, const std::string& second = {}) = 0;
    // The same under another title.
    virtual bool askTitledYesNo(const std::string& title, const std::string& text) {
        (void)title;
        return askYesNo(text);
    }
    // The same two, where the second text is a path of the file system: it is shown in the file
    // system's encoding, while stored texts are converted from the configuration's code page.
    virtual void showPathMessage(const std::string& text, const std::string& path) = 0;
    virtual bool askYesNoPath(const std::string& text, const std::string& path) = 0;
    // Message box titled "Tarnwick", on top, with one button for each choice (the last one
    // also taken by Escape and the window's close button); the text, then the path in the file
    // system's encoding. The index of the choice, or -1 when none was made. By default none.
    virtual int askChoice(const std::string& text, const std::string& path,
                          const std::vector<std::string>& choices) {
        (void)text;
        (void)path;
        (void)choices;
        return -1;
    }
    // Message box titled `title`, on top, with OK and Cancel; true for OK. The text is shown
    // whole, not cut as the two texts of showMessage are.
    virtual bool askOkCancel(const std::string& title, const std::string& text) = 0;
    // File-open chooser; the file must exist. Empty optional when cancelled.
    virtual std::optional<std::string> chooseOpenFile(const std::string& title,
                                                      const std::vector<FileFilter>& filters,
                                                      const std::string& startPath = {}) = 0;
    // The file-open chooser, calling `highlighted` with each file (not folder) the user
    // highlights in it while it is open, so that the file can be tried at once. A service
    // whose chooser cannot tell asks the plain one.
    virtual std::optional<std::string>
    chooseOpenFileTrying(const std::string& title, const std::vector<FileFilter>& filters,
                         const std::string& startPath,
                         const std::function<void(const std::string&)>& highlighted) {
        (void)highlighted;
        return chooseOpenFile(title, filters, startPath);
    }
    // File-save chooser; asks before replacing an existing file.
    virtual std::optional<std::string> chooseSaveFile(const std::string& title,
                                                      const std::vector<FileFilter>& filters,
                                                      const std::string& startPath = {}) = 0;
    // Folder chooser.
    virtual std::optional<std::string> chooseFolder(const std::string& title,
                                                    const std::string& startPath = {}) = 0;
    // Colour chooser starting from `colour` (COLORREF 0x00BBGGRR; kNoColour starts at black),
    // with the 16 custom colours, which it updates when the user confirms. Empty when cancelled.
    virtual std::optional<std::uint32_t>
    chooseColour(std::uint32_t colour, std::array<std::uint32_t, 16>& customColours) = 0;
    // Font chooser (screen fonts, with effects) starting from a stored LOGFONT; the chosen font
    // when confirmed.
    virtual std::optional<LogFont> chooseFont(const LogFont& font) = 0;
    // The utility's help file at a topic number.
    virtual void showHelpTopic(int topic) = 0;
    // The progress of a long task titled `title`, until the notice is destroyed. By default
    // nothing is shown and nothing cancels.
    virtual std::unique_ptr<ProgressNotice> startProgress(const std::string& title);
};

// The two texts of a message box are joined and cut to the size of the box's text buffer.
std::string joinMessageTexts(const std::string& text, const std::string& second);

} // namespace tarn
