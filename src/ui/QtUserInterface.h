#pragma once

#include <QPointer>
#include <QWidget>
#include <deque>

#include "shared/UserInterface.h"

namespace tarn {

// The user-interface service on Qt: message boxes titled "Tarnwick" on top of other windows,
// and the system's file choosers.
class QtUserInterface : public UserInterface {
public:
    static constexpr const char* kCaption = "Tarnwick";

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

    // Answers the next open and save choosers take instead of being shown, in order (an empty
    // one cancels); see FileAnswers.
    void setFileAnswers(std::deque<std::string> answers) { fileAnswers_ = std::move(answers); }

    // The utility's help file, opened by showHelpTopic.
    void setHelpFile(const std::string& path) { helpFile_ = path; }
    // The message shown when no program on this system opens the help file.
    static QString helpUnavailableText(const std::string& helpFile, int topic);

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
    bool ask(const QString& text, const QString& title = QString::fromLatin1(kCaption));
    // The next answer given ahead, if there is one left: nullopt when there is none.
    std::optional<std::optional<std::string>> takeFileAnswer();

    QPointer<QWidget> parent_;
    std::string helpFile_;
    std::deque<std::string> fileAnswers_;
};

} // namespace tarn
