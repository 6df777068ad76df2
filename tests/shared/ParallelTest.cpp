#include "shared/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tarn {
namespace {

TEST(Parallel, RunsEachPieceOnceAndPassesOnWhatOneThrew) {
    for (const std::size_t count : {0u, 1u, 5u}) {
        std::vector<std::atomic<int>> runs(count);
        std::atomic<bool> firstHere{false};
        const std::thread::id caller = std::this_thread::get_id();
        runOnThreads(count, [&](std::size_t i) {
            ++runs[i];
            if (i == 0) {
                firstHere = std::this_thread::get_id() == caller;
            }
        });
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(runs[i], 1) << count << " pieces, piece " << i;
        }
        EXPECT_EQ(firstHere.load(), count > 0);
    }

    std::atomic<int> finished{0};
    EXPECT_THROW(runOnThreads(4,
                              [&](std::size_t i) {
                                  if (i == 2) {
                                      throw std::runtime_error("piece 2");
                                  }
                                  ++finished;
                              }),
                 std::runtime_error);
    EXPECT_EQ(finished, 3); // the others ran to their end before it was passed on
}

TEST(Parallel, ThreadsGrowWithTheInputUpToALimit) {
    EXPECT_EQ(threadsForBytes(0), 1u);
    EXPECT_EQ(threadsForBytes(3 * 1024 * 1024), 1u);
    const std::size_t most = threadsForBytes(std::size_t{1} << 40);
    EXPECT_GE(most, 1u);
    EXPECT_LE(most, 16u);
    EXPECT_LE(most, std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace
} // namespace tarn
