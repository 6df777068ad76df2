/*
 * Stands in for the list-editing dialogs during tests. A call is logged first, then the matching
 * hook runs if one is set (the new-list dialog has none), and then the next answer from that
 * dialog's queue is returned. A test fills the queues and hooks beforehand and reads the logs and
 * counters afterwards. The parent widget argument is ignored.
 */
#pragma once

#include "lists/ListEditDialogs.h"
#include "support/ScriptedAnswers.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarn::test {

// The Command Lists tab's dialogs answered from a script. Each dialog may also change the
// records as the user would (`onEdit`, `onProperties`) before it answers.
class ScriptedListEditDialogs : public ListEditDialogs {
public:
    struct EditCall {
        int list;
        int item;
        int firstTab;
        // Lets a test compare a whole logged call, or the whole vector of calls, with one
        // expectation.
        bool operator==(const EditCall&) const = default;
    };

    // Answers, used in order: true = OK.
    std::deque<bool> editAnswers;
    std::deque<std::optional<std::string>> newListAnswers; // nullopt = Cancel
    std::deque<bool> propertiesAnswers;
    std::function<void(int list, int item)> onEdit;
    std::function<void(int list)> onProperties;
    std::deque<bool> barDefaultsAnswers;
    std::function<void()> onBarDefaults;

    std::vector<EditCall> edits;
    std::vector<int> propertiesCalls;
    int newListCalls = 0;
    int barDefaultsCalls = 0;

    bool editListItem(QWidget*, int list, int item, int firstTab) override {
        edits.push_back({list, item, firstTab});
        // The hook runs before the answer is taken, so it can still queue the answer for this same
        // call. It runs for a Cancel answer too.
        if (onEdit) {
            onEdit(list, item);
        }
        return nextAnswer(editAnswers, "Edit list item dialog");
    }

    std::optional<std::string> newListName(QWidget*) override {
        ++newListCalls;
        return nextAnswer(newListAnswers, "New command list dialog");
    }

    bool editListProperties(QWidget*, int list) override {
        propertiesCalls.push_back(list);
        if (onProperties) {
            onProperties(list);
        }
        return nextAnswer(propertiesAnswers, "Command list properties dialog");
    }

    bool editBarDefaults(QWidget*) override {
        ++barDefaultsCalls;
        if (onBarDefaults) {
            onBarDefaults();
        }
        return nextAnswer(barDefaultsAnswers, "Defaults for all bars and menus dialog");
    }
};

} // namespace tarn::test
