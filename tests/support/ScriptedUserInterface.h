/*
 * Lets a test drive code that talks to the user without opening a dialog: the test fills the
 * answer queues, runs the code, then checks the recorded requests. Each asking method records its
 * arguments before it takes the front answer through nextAnswer, so a question that finds its
 * queue empty is still on record. Queues go by kind of answer, not by method: askYesNo,
 * askTitledYesNo and askYesNoPath all draw on yesNoAnswers, so those answers must be queued in the
 * order the code asks. Progress notices count back into this object and must not outlive it.
 */
#pragma once

#include "config/LogFont.h"
#include "shared/UserInterface.h"
#include "support/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarn::test {

// A UserInterface that answers from a script and records what it was asked. A question with
// no scripted answer left fails the test and gets the cautious answer (No, cancel).
class ScriptedUserInterface : public UserInterface {
public:
    // Shared by messages and questions. The default on the last member lets the plain methods fill
    // in only two strings.
    struct Shown {
        std::string text;
        std::string second;
        bool secondIsPath = false; // asked through showPathMessage or askYesNoPath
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
    std::deque<int> choiceAnswers;                          // the index chosen, -1 none
    std::deque<std::optional<std::string>> openFileAnswers; // nullopt = cancelled
    // Files the next trying open chooser highlights, in order, before its answer.
    std::deque<std::vector<std::string>> highlightedFiles;
    // A queued nullopt is a cancel the test expects; an empty queue also yields nullopt, but fails
    // the test.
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
    std::vector<TitledQuestion> titledMessages; // showTitledMessage: title and text
    // Filled by askYesNo and askYesNoPath, while askTitledYesNo writes to titledQuestions. Order
    // is kept within a list only, so a test cannot tell from the records which of two lists was
    // written first.
    std::vector<Shown> questions;
    std::vector<TitledQuestion> okCancelQuestions;
    struct ChoiceQuestion {
        std::string text;
        std::string path;
        std::vector<std::string> choices;
    };
    std::vector<ChoiceQuestion> choiceQuestions;
    std::vector<TitledQuestion> titledQuestions; // askTitledYesNo: title and text
    // Holds the requests of both open choosers, since chooseOpenFileTrying ends in chooseOpenFile.
    std::vector<OpenFileRequest> openFileRequests;
    std::vector<OpenFileRequest> saveFileRequests;
    std::vector<std::string> folderRequests;
    std::vector<std::uint32_t> colourRequests; // the colour each chooser started from
    std::vector<LogFont> fontRequests;
    std::vector<int> helpTopics;

    void showMessage(const std::string& text, const std::string& second = {}) override {
        messages.push_back({text, second});
    }

    void showTitledMessage(const std::string& title, const std::string& text) override {
        titledMessages.push_back({title, text});
    }

    bool askYesNo(const std::string& text, const std::string& second = {}) override {
        questions.push_back({text, second});
        return nextAnswer(yesNoAnswers, "question: " + text + second);
    }

    bool askTitledYesNo(const std::string& title, const std::string& text) override {
        titledQuestions.push_back({title, text});
        return nextAnswer(yesNoAnswers, "question: " + title + ": " + text);
    }

    void showPathMessage(const std::string& text, const std::string& path) override {
        messages.push_back({text, path, true});
    }

    bool askYesNoPath(const std::string& text, const std::string& path) override {
        questions.push_back({text, path, true});
        return nextAnswer(yesNoAnswers, "question: " + text + path);
    }

    int askChoice(const std::string& text, const std::string& path,
                  const std::vector<std::string>& choices) override {
        choiceQuestions.push_back({text, path, choices});
        // An empty queue is handled here because nextAnswer would return int{}, which is 0 and
        // would pick the first choice instead of none.
        if (choiceAnswers.empty()) {
            ADD_FAILURE() << "unexpected choice: " << text << path;
            return -1; // the cautious answer: no choice made
        }
        return nextAnswer(choiceAnswers, "choice");
    }

    bool askOkCancel(const std::string& title, const std::string& text) override {
        okCancelQuestions.push_back({title, text});
        return nextAnswer(okCancelAnswers, "OK/Cancel question: " + title + ": " + text);
    }

    std::optional<std::string> chooseOpenFile(const std::string& title,
                                              const std::vector<FileFilter>& filters,
                                              const std::string& startPath = {}) override {
        openFileRequests.push_back({title, filters, startPath});
        return nextAnswer(openFileAnswers, "file-open dialog: " + title);
    }

    std::optional<std::string>
    chooseOpenFileTrying(const std::string& title, const std::vector<FileFilter>& filters,
                         const std::string& startPath,
                         const std::function<void(const std::string&)>& highlighted) override {
        // Each call uses up one list of files. Having none queued is no failure: the chooser then
        // highlights nothing and goes straight to its answer.
        if (!highlightedFiles.empty()) {
            // The list is taken off the queue before the callbacks run, so a callback that opens
            // this chooser again gets the next list, not the same one.
            const std::vector<std::string> files = std::move(highlightedFiles.front());
            highlightedFiles.pop_front();
            for (const std::string& file : files) {
                highlighted(file);
            }
        }
        return chooseOpenFile(title, filters, startPath);
    }

    std::optional<std::string> chooseSaveFile(const std::string& title,
                                              const std::vector<FileFilter>& filters,
                                              const std::string& startPath = {}) override {
        saveFileRequests.push_back({title, filters, startPath});
        return nextAnswer(saveFileAnswers, "file-save dialog");
    }

    std::optional<std::string> chooseFolder(const std::string& title,
                                            const std::string& startPath = {}) override {
        // Title and start path are joined into one string: "Pick" with "/tmp" is recorded as
        // "Pick|/tmp", and with no start path as "Pick|".
        folderRequests.push_back(title + "|" + startPath);
        return nextAnswer(folderAnswers, "folder chooser");
    }

    std::optional<std::uint32_t>
    chooseColour(std::uint32_t colour, std::array<std::uint32_t, 16>& customColours) override {
        colourRequests.push_back(colour);
        const ColourAnswer answer = nextAnswer(colourAnswers, "colour chooser");
        // Custom colours reach the caller only together with a chosen colour; an answer without
        // one leaves the caller's array as it was.
        if (answer.colour && answer.customColours) {
            customColours = *answer.customColours;
        }
        return answer.colour;
    }

    std::optional<LogFont> chooseFont(const LogFont& font) override {
        fontRequests.push_back(font);
        return nextAnswer(fontAnswers, "font chooser");
    }

    void showHelpTopic(int topic) override { helpTopics.push_back(topic); }

    // Long tasks: their titles, and every update of their progress. The update numbered
    // `cancelProgressAt` (1 the first, counted over all tasks) answers Cancel, as do those after
    // it in the same task.
    std::vector<std::string> progressTitles;
    std::size_t progressUpdates = 0;
    std::size_t cancelProgressAt = 0; // 0: never

    std::unique_ptr<ProgressNotice> startProgress(const std::string& title) override {
        progressTitles.push_back(title);
        struct Notice : ProgressNotice {
            ScriptedUserInterface& ui;
            bool cancelled = false;
            explicit Notice(ScriptedUserInterface& owner) : ui(owner) {}
            bool update(std::size_t, std::size_t) override {
                ++ui.progressUpdates;
                // With cancelProgressAt at 3 and a first task of two updates, that task runs
                // through; the second task's first update is number 3 and answers false, and the
                // flag keeps its later ones false. A third task gets a new notice, and the count
                // is past 3, so it is not cancelled. The count is raised before the comparison, so
                // it never equals 0.
                cancelled = cancelled || ui.progressUpdates == ui.cancelProgressAt;
                return !cancelled;
            }
        };
        return std::make_unique<Notice>(*this);
    }
};

} // namespace tarn::test
