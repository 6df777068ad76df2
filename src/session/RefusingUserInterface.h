#pragma once

#include "config/LogFont.h"
#include "shared/UserInterface.h"

namespace tarn {

// For logic run where nobody is to be asked (a tool, a look at a command line): every question
// gets the answer of a user who cancels, every chooser is cancelled, and nothing is shown.
class RefusingUserInterface : public UserInterface {
public:
    void showMessage(const std::string&, const std::string&) override {}
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    void showPathMessage(const std::string&, const std::string&) override {}
    bool askYesNoPath(const std::string&, const std::string&) override { return false; }
    bool askOkCancel(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> chooseOpenFile(const std::string&, const std::vector<FileFilter>&,
                                              const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseSaveFile(const std::string&, const std::vector<FileFilter>&,
                                              const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::uint32_t> chooseColour(std::uint32_t,
                                              std::array<std::uint32_t, 16>&) override {
        return std::nullopt;
    }
    std::optional<LogFont> chooseFont(const LogFont&) override { return std::nullopt; }
    void showHelpTopic(int) override {}
};

} // namespace tarn
