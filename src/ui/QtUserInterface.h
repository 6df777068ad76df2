#pragma once

#include <QPointer>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

#include "shared/UserInterface.h"

namespace tarn {

class HelpWindow;

// The user-interface service on Qt: message boxes titled "Tarnwick" on top of other windows,
// and the system's file choosers.
class QtUserInterface : public UserInterface {
public:
    static constexpr const char* kCaption = "Tarnwick";

    ~QtUserInterface() override;

    // Dialogs are centred on this window when it exists.
    void setParentWindow(QWidget* parent) { parent_ = parent; }

    void showMessage(const std::string& text, const std::string& second = {}) override;
    void showTitledMessage(const std::string& title, const std::string& text) override;
    bool askYesNo(const std::string& text, const std::string& second = {}) override;
    bool askTitledYesNo(const std::string& title, const std::string& text) override;
    void showPathMessage(const std::string& text, const std::string& path) override;
    bool askYesNoPath(const std::string& text, const std::string& path) override;
    int askChoice(const std::string& text, const std::string& path,
                  const std::vector<std::string>& choices) override;
    bool askOkCancel(const std::string& title, const std::string& text) override;
    std::optional<std::string> chooseOpenFile(const std::string& title,
                                              const std::vector<FileFilter>& filters,
                                              const std::string& startPath = {}) override;
    // Qt's own chooser, not the desktop's: only it tells which file is highlighted.
    std::optional<std::string>
    chooseOpenFileTrying(const std::string& title, const std::vector<FileFilter>& filters,
                         const std::string& startPath,
                         const std::function<void(const std::string&)>& highlighted) override;
    std::optional<std::string> chooseSaveFile(const std::string& title,
                                              const std::vector<FileFilter>& filters,
                                              const std::string& startPath = {}) override;
    std::optional<std::string> chooseFolder(const std::string& title,
                                            const std::string& startPath = {}) override;
    std::optional<std::uint32_t>
    chooseColour(std::uint32_t colour, std::array<std::uint32_t, 16>& customColours) override;
    std::optional<LogFont> chooseFont(const LogFont& font) override;
    void showHelpTopic(int topic) override;
    std::unique_ptr<ProgressNotice> startProgress(const std::string& title) override;

    // Answers the next open and save choosers take instead of being shown, in order (an empty
    // one cancels); see FileAnswers.
    void setFileAnswers(std::deque<std::string> answers) { fileAnswers_ = std::move(answers); }

    // The utility's own help files, in the order showHelpTopic tries them; the first that
    // exists and that something on this system opens is opened, else the editor's help.
    void setHelpFiles(std::vector<std::string> paths) { helpFiles_ = std::move(paths); }
    // Opens a help file when something on the system can; false when nothing can. By default
    // the desktop's handler of the file's type (xdg-mime), when it has one.
    void setHelpFileOpener(std::function<bool(const QString&)> opener) {
        helpFileOpener_ = std::move(opener);
    }
    static bool openWithDesktopHandler(const QString& file);
    // The editor's help window, made at the first help asked for; null until then.
    HelpWindow* helpWindow() const;

    // Message texts use "\r" for line breaks, as the utility's own texts do.
    static QString messageText(const std::string& text, const std::string& second);
    // The same for a path, which comes from the file system in its own encoding; cut at the
    // same length, counted in characters.
    static QString pathMessageText(const std::string& text, const std::string& path);
    // A file system path as text.
    static QString fromPath(const std::string& path);
    // "Caption (*.x)" entries joined for the Qt file dialog.
    static QString filterText(const std::vector<FileFilter>& filters);

private:
    void show(const QString& text);
    // Makes the help window a window of `owner` (null: a window of its own), as it stood.
    void moveHelpWindow(QWidget* owner);
    bool ask(const QString& text, const QString& title = QString::fromLatin1(kCaption));
    // The next answer given ahead, if there is one left: nullopt when there is none.
    std::optional<std::optional<std::string>> takeFileAnswer();

    QPointer<QWidget> parent_;
    std::vector<std::string> helpFiles_;
    std::function<bool(const QString&)> helpFileOpener_ = &QtUserInterface::openWithDesktopHandler;
    QPointer<HelpWindow> helpWindow_;
    std::deque<std::string> fileAnswers_;
};

} // namespace tarn
