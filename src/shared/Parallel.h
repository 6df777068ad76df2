#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tarn {

// Threads kept from one call to the next. A large read runs several rounds of work one after
// another (the file's parts, then its lines); starting a thread for each piece of each round
// cost more than the pieces of a 16 MB text themselves. The workers sleep while there is
// nothing to do and are joined when the pool goes (the shared one at the program's end).
class WorkerPool {
public:
    // At most `maxWorkers` threads, started only when a call first needs them.
    explicit WorkerPool(std::size_t maxWorkers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The pool runOnThreads uses: as many workers as threadsForBytes ever asks for, less one.
    static WorkerPool& shared();

    // Calls work(i) for i in [0, count): the first on the calling thread, the others on the
    // workers, and any that no worker has taken by then on the calling thread too. Returns
    // when all are done, passing on the first that one of them threw (out of memory).
    template <typename Work> void run(std::size_t count, const Work& work) {
        if (count == 0) {
            return;
        }
        if (count == 1) {
            work(0);
            return;
        }
        Job job;
        job.work = [](const void* context, std::size_t i) {
            (*static_cast<const Work*>(context))(i);
        };
        job.context = &work;
        job.count = count;
        runJob(job);
    }

    // Threads started so far.
    std::size_t workers() const;

private:
    // Pieces are taken in the order of their index, by the workers and the caller alike: a
    // piece that waits for one with a lower index always waits for one that is running.
    struct Job {
        void (*work)(const void*, std::size_t) = nullptr;
        const void* context = nullptr;
        std::size_t count = 0;
        std::size_t next = 1;       // the next piece no thread has taken
        std::size_t unfinished = 0; // pieces taken by workers and not done yet
        std::exception_ptr error;
        std::condition_variable finished;
    };

    void runJob(Job& job);
    // Under the lock: the next piece of the first job that has one; false when there is none.
    bool take(Job*& job, std::size_t& piece);
    // Runs a piece taken by this thread; the lock is held before and after.
    void runPiece(std::unique_lock<std::mutex>& lock, Job& job, std::size_t piece);
    void workerLoop();

    const std::size_t maxWorkers_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job*> jobs_; // with pieces no thread has taken
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

// How many threads `amount` of work is shared out between: one per `perThread`, at least one,
// and no more than `maxThreads` nor than the machine has.
inline std::size_t threadsFor(std::size_t amount, std::size_t perThread, std::size_t maxThreads) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(amount / perThread, 1,
                                   std::max<std::size_t>(1, std::min(cores, maxThreads)));
}

// How many threads a large input is read on: one per 2 MB, up to sixteen (beyond that the
// memory traffic they share decides).
inline std::size_t threadsForBytes(std::size_t bytes) {
    return threadsFor(bytes, std::size_t{2} * 1024 * 1024, 16);
}

// Calls work(i) for i in [0, count) on the shared pool's threads (see WorkerPool::run); the
// first runs on the calling thread, and so does any no worker is free for. Pieces may run one
// after another: one that waits for another must wait only for one with a lower index.
template <typename Work> void runOnThreads(std::size_t count, const Work& work) {
    WorkerPool::shared().run(count, work);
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

} // namespace tarn
