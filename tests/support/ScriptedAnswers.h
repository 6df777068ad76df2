#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace tarn::test {

// The next scripted answer. A question with no answer left fails the test and gets the cautious
// answer: false, cancel, nothing.
template <typename T> T nextAnswer(std::deque<T>& answers, const std::string& what) {
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected " << what;
        return T{};
    }
    T answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace tarn::test
