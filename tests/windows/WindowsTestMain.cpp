#include <cstdio>

#include <gtest/gtest.h>

// GoogleTest's own summary, then the closing line the test scripts read.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    std::printf("%d passed, %d failed", run.successful_test_count(), run.failed_test_count());
    if (run.skipped_test_count() > 0) {
        std::printf(", %d skipped", run.skipped_test_count());
    }
    std::printf("\n");
    std::fflush(stdout);
    return status;
}
