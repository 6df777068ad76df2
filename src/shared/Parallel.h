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

// How many threads a large input is read on: one per 2 MB, up to eight (more gain little over
// the memory traffic they share) and no more than the machine has.
inline std::size_t threadsForBytes(std::size_t bytes) {
    constexpr std::size_t kBytesPerThread = 2 * 1024 * 1024;
    constexpr std::size_t kMaxThreads = 8;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(bytes / kBytesPerThread, 1, std::min(cores, kMaxThreads));
}

} // namespace tarn
