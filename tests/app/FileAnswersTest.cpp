/*
 * Checks which files FileAnswers::load accepts, judged by file type and permission bits, and how
 * it splits their lines into answers. A refused file gives a problem text and no answers.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "app/FileAnswers.h"
#include "shared/AtomicFile.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

TEST(FileAnswersTest, OnlyAPrivateFileOfThisUserIsTaken) {
    test::TempDir dir;
    const std::string file = dir.file("answers");
    // Mixes line endings on purpose: the carriage return is dropped, and the final newline adds no
    // fourth answer.
    ASSERT_TRUE(writeFileAtomically(file, "/tmp/a b.txt\r\n\n/x\n"));

    struct Case {
        const char* name;
        mode_t mode;
        bool taken;
    };
    for (const Case& c : {Case{"private", 0600, true}, Case{"readable by all", 0644, true},
                          Case{"writable by the group", 0620, false},
                          Case{"writable by all", 0602, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        const FileAnswers answers = FileAnswers::load(file);
        EXPECT_EQ(answers.problem.empty(), c.taken) << answers.problem;
        if (c.taken) {
            // An empty line is a Cancel.
            EXPECT_EQ(answers.answers, (std::deque<std::string>{"/tmp/a b.txt", "", "/x"}));
        } else {
            EXPECT_TRUE(answers.answers.empty());
        }
    }

    // The last case left the file writable by all; with private permissions back, the link can be
    // refused only for being a link.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    const std::string link = dir.file("link");
    ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
    EXPECT_EQ(FileAnswers::load(link).problem, "it is not a regular file");
    EXPECT_EQ(FileAnswers::load(dir.file("missing")).problem, "it cannot be read");
    EXPECT_EQ(FileAnswers::load(dir.file(".")).problem, "it is not a regular file");
}

} // namespace
} // namespace tarn
