#pragma once

#include "shared/UserInterface.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tarn::test {

// A UserInterface that answers from a script and records what it was asked. A question with
// no scripted answer left fails the test and gets the cautious answer (No, cancel).
class ScriptedUserInterface : public UserInterface {
public:
    struct Shown {
        std::string text;
        std::string second;
    };
    struct OpenFileRequest {
        std::string title;
        std::vector<FileFilter> filters;
        std::string startPath;
    };

    struct TitledQuestion {
        std::string title;
        std::string text;
    };

    // Answers, used in order.
    std::deque<bool> yesNoAnswers;
    std::deque<bool> okCancelAnswers;                       // true = OK
    std::deque<std::optional<std::string>> openFileAnswers; // nullopt = cancelled
    std::deque<std::optional<std::string>> saveFileAnswers;
    std::deque<std::optional<std::string>> folderAnswers;
    // A colour answer also replaces the custom colours when it sets them.
    struct ColourAnswer {
        std::optional<std::uint32_t> colour;
        std::optional<std::array<std::uint32_t, 16>> customColours;
    };
    std::deque<ColourAnswer> colourAnswers;
    std::deque<std::optional<LogFont>> fontAnswers;

    // What was asked, in order.
    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::vector<TitledQuestion> okCancelQuestions;
    std::vector<OpenFileRequest> openFileRequests;
    std::vector<OpenFileRequest> saveFileRequests;
    std::vector<std::string> folderRequests;
    std::vector<std::uint32_t> colourRequests; // the colour each chooser started from
    std::vector<LogFont> fontRequests;
    std::vector<int> helpTopics;

    void showMessage(const std::string& text, const std::string& second = {}) override {
        messages.push_back({text, second});
    }

    bool askYesNo(const std::string& text, const std::string& second = {}) override {
        questions.push_back({text, second});
        if (yesNoAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text << second;
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }

    bool askOkCancel(const std::string& title, const std::string& text) override {
        okCancelQuestions.push_back({title, text});
        if (okCancelAnswers.empty()) {
            ADD_FAILURE() << "unexpected OK/Cancel question: " << title << ": " << text;
            return false;
        }
        const bool answer = okCancelAnswers.front();
        okCancelAnswers.pop_front();
        return answer;
    }

    std::optional<std::string> chooseOpenFile(const std::string& title,
                                              const std::vector<FileFilter>& filters,
                                              const std::string& startPath = {}) override {
        openFileRequests.push_back({title, filters, startPath});
        if (openFileAnswers.empty()) {
            ADD_FAILURE() << "unexpected file-open dialog: " << title;
            return std::nullopt;
        }
        std::optional<std::string> answer = openFileAnswers.front();
        openFileAnswers.pop_front();
        return answer;
    }

    std::optional<std::string> chooseSaveFile(const std::string& title,
                                              const std::vector<FileFilter>& filters,
                                              const std::string& startPath = {}) override {
        saveFileRequests.push_back({title, filters, startPath});
        return next(saveFileAnswers, "file-save dialog");
    }

    std::optional<std::string> chooseFolder(const std::string& title,
                                            const std::string& startPath = {}) override {
        folderRequests.push_back(title + "|" + startPath);
        return next(folderAnswers, "folder chooser");
    }

    std::optional<std::uint32_t>
    chooseColour(std::uint32_t colour, std::array<std::uint32_t, 16>& customColours) override {
        colourRequests.push_back(colour);
        if (colourAnswers.empty()) {
            ADD_FAILURE() << "unexpected colour chooser";
            return std::nullopt;
        }
        ColourAnswer answer = colourAnswers.front();
        colourAnswers.pop_front();
        if (answer.colour && answer.customColours) {
            customColours = *answer.customColours;
        }
        return answer.colour;
    }

    std::optional<LogFont> chooseFont(const LogFont& font) override {
        fontRequests.push_back(font);
        return next(fontAnswers, "font chooser");
    }

    void showHelpTopic(int topic) override { helpTopics.push_back(topic); }

private:
    template <typename T> static T next(std::deque<T>& answers, const char* what) {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return T{};
        }
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace tarn::test
