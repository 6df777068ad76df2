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
        // Sized at construction because atomics can be neither copied nor moved, which rules out
        // growing the vector.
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
        // Piece 0 must run on the calling thread; with no pieces the flag stays false.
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

// A piece may wait for one with a lower index, as the import's chunks wait to hear where they
// start; a piece may run pieces of its own. With no workers, fewer workers than pieces, and
// two callers at once, every call must end with each piece run once, on threads kept from one
// call to the next; the pool must then end, its workers idle.
TEST(Parallel, PoolRunsPiecesThatWaitForEarlierOnesWithAnyNumberOfWorkers) {
    for (const std::size_t most : {0u, 1u, 3u, 8u}) {
        WorkerPool pool(most);
        auto chain = [&pool](std::size_t count) {
            std::vector<std::atomic<int>> runs(count);
            pool.run(count, [&](std::size_t i) {
                while (i > 0 && runs[i - 1].load() == 0) {
                    runs[i - 1].wait(0);
                }
                std::atomic<int> inner{0};
                pool.run(3, [&](std::size_t) { ++inner; });
                EXPECT_EQ(inner.load(), 3);
                ++runs[i];
                runs[i].notify_all();
            });
            for (std::size_t i = 0; i < count; ++i) {
                EXPECT_EQ(runs[i].load(), 1) << count << " pieces, piece " << i;
            }
        };
        std::thread other([&] { chain(12); });
        chain(7);
        other.join();
        const std::size_t started = pool.workers();
        EXPECT_LE(started, most);
        EXPECT_EQ(started, most) << "the calls asked for at least as many";
        chain(5);
        EXPECT_EQ(pool.workers(), started) << "the workers are kept, not started again";
    }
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
