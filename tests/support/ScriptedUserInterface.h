#pragma once

#include "shared/UserInterface.h"

#include <gtest/gtest.h>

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

    // Answers, used in order.
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<std::string>> openFileAnswers; // nullopt = cancelled

    // What was asked, in order.
    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::vector<OpenFileRequest> openFileRequests;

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
};

} // namespace tarn::test
