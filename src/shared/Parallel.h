#pragma once

#include <algorithm>
#include <cstddef>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

namespace tarn {

// Calls work(i) for i in [0, count), each on a thread of its own; the first runs on the calling
// thread, and so does any the system has no thread for. Returns when all are done, passing on
// what one of them threw (out of memory).
template <typename Work> void runOnThreads(std::size_t count, const Work& work) {
    std::vector<std::future<void>> others;
    std::vector<std::size_t> here;
    others.reserve(count > 0 ? count - 1 : 0);
    for (std::size_t i = 1; i < count; ++i) {
        try {
            others.push_back(std::async(std::launch::async, [&work, i] { work(i); }));
        } catch (const std::system_error&) {
            here.push_back(i);
        }
    }
    if (count > 0) {
        work(0);
    }
    for (const std::size_t i : here) {
        work(i);
    }
    for (std::future<void>& other : others) {
        other.get();
    }
}

// Runs work(first, last) over pieces of an input that lie one after another, piece i ending
// `ends[i]` bytes after the first one starts: each of up to `threads` threads takes a run of
// neighbouring pieces of about the same number of bytes.
template <typename Work>
void runOverRuns(const std::vector<std::size_t>& ends, std::size_t threads, const Work& work) {
    std::vector<std::size_t> firsts{0};
    const std::size_t share =
        (ends.empty() ? 0 : ends.back()) / std::max<std::size_t>(threads, 1) + 1;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        if (ends[i] >= share * firsts.size() && firsts.size() < threads) {
            firsts.push_back(i + 1);
        }
    }
    firsts.push_back(ends.size());
    runOnThreads(firsts.size() - 1, [&](std::size_t t) { work(firsts[t], firsts[t + 1]); });
}

// How many threads a large input is read on: one per 2 MB, up to sixteen (beyond that the
// memory traffic they share decides) and no more than the machine has.
inline std::size_t threadsForBytes(std::size_t bytes) {
    constexpr std::size_t kBytesPerThread = 2 * 1024 * 1024;
    constexpr std::size_t kMaxThreads = 16;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(bytes / kBytesPerThread, 1, std::min(cores, kMaxThreads));
}

} // namespace tarn
