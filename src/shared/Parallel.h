#pragma once

#include <algorithm>
#include <cstddef>
#include <future>
#include <thread>
#include <vector>

namespace tarn {

// Calls work(i) for i in [0, count), each on a thread of its own; the first runs on the calling
// thread. Returns when all are done, passing on what one of them threw (out of memory).
template <typename Work> void runOnThreads(std::size_t count, const Work& work) {
    std::vector<std::future<void>> others;
    others.reserve(count > 0 ? count - 1 : 0);
    for (std::size_t i = 1; i < count; ++i) {
        others.push_back(std::async(std::launch::async, [&work, i] { work(i); }));
    }
    if (count > 0) {
        work(0);
    }
    for (std::future<void>& other : others) {
        other.get();
    }
}

// How many threads a large input is read on: one per 2 MB, up to eight (more gain little over
// the memory traffic they share) and no more than the machine has.
inline std::size_t threadsForBytes(std::size_t bytes) {
    constexpr std::size_t kBytesPerThread = 2 * 1024 * 1024;
    constexpr std::size_t kMaxThreads = 8;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(bytes / kBytesPerThread, 1, std::min(cores, kMaxThreads));
}

} // namespace tarn
