#pragma once

#include <deque>
#include <string>

namespace tarn {

// Answers for the editor's file choosers given ahead, so that a script can run the whole editor
// through an export or an import without a person at the chooser. The variable names a file
// with one path a line, taken in order by the next open or save chooser; an empty line is a
// Cancel. When the answers are used up the choosers are shown again. Nothing here changes what
// a chosen path does: an answer is treated as if the user had picked it.
struct FileAnswers {
    static constexpr const char* kVariable = "TARNCONF_FILE_ANSWERS";

    std::deque<std::string> answers;
    // Why the file was not taken, or empty.
    std::string problem;

    // Reads the file. Only a regular file of this user that no one else may write is taken,
    // so that another user cannot steer the choosers; otherwise `problem` says why.
    static FileAnswers load(const std::string& path);
};

} // namespace tarn
