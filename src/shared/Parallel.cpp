/*
 * Shares the pieces of a job between the calling thread and sleeping workers. runJob queues the
 * job, starts threads if needed, runs piece 0 itself, then takes whatever is left and waits for
 * the pieces still running. One mutex guards the queue, the thread list and the counters of each
 * job, and it is released while a piece runs.
 */
#include "shared/Parallel.h"

#include <system_error>

namespace tarn {

WorkerPool::WorkerPool(std::size_t maxWorkers) : maxWorkers_(maxWorkers) {}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so that no worker can check the flag, miss the wake-up and sleep on
        // while join waits for it.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) {
        t.join();
    }
}

WorkerPool& WorkerPool::shared() {
    // 2^40 bytes is far past the cap, so this gives the smaller of 16 and the core count, less one
    // for the caller. On a single core that is 0, and the caller runs every piece.
    static WorkerPool pool(threadsForBytes(std::size_t{1} << 40) - 1);
    return pool;
}

std::size_t WorkerPool::workers() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return threads_.size();
}

void WorkerPool::runJob(Job& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    jobs_.push_back(&job);
    // More threads only as far as a call has ever needed them; one the system refuses leaves
    // its pieces to the others and the caller.
    const std::size_t wanted = std::min(maxWorkers_, job.count - 1);
    while (threads_.size() < wanted && !stopping_) {
        try {
            threads_.emplace_back([this] { workerLoop(); });
        } catch (const std::system_error&) {
            break;
        }
    }
    lock.unlock();
    if (job.count == 2) {
        wake_.notify_one();
    } else {
        wake_.notify_all();
    }
    std::exception_ptr error;
    try {
        job.work(job.context, 0);
    } catch (...) {
        // Held back until the end, because workers may still be using the job, which lies on the
        // caller's stack.
        error = std::current_exception();
    }
    lock.lock();
    if (error && !job.error) {
        job.error = error;
    }
    // What no worker took is done here, in order.
    while (job.next < job.count) {
        const std::size_t piece = job.next++;
        if (job.next == job.count) {
            // Jobs of other callers may stand before this one, hence the search. take relies on
            // each queued job having a piece left.
            jobs_.erase(std::find(jobs_.begin(), jobs_.end(), &job));
        }
        // Counted as a worker's piece would be, because runPiece counts it down again.
        ++job.unfinished;
        runPiece(lock, job, piece);
    }
    job.finished.wait(lock, [&job] { return job.unfinished == 0; });
    if (job.error) {
        std::rethrow_exception(job.error);
    }
}

bool WorkerPool::take(Job*& job, std::size_t& piece) {
    if (jobs_.empty()) {
        return false;
    }
    job = jobs_.front();
    piece = job->next++;
    if (job->next == job->count) {
        jobs_.pop_front();
    }
    ++job->unfinished;
    return true;
}

void WorkerPool::runPiece(std::unique_lock<std::mutex>& lock, Job& job, std::size_t piece) {
    lock.unlock();
    std::exception_ptr error;
    try {
        job.work(job.context, piece);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    if (error && !job.error) {
        job.error = error;
    }
    // Told under the lock: the caller cannot return, and the job go, before this is done.
    if (--job.unfinished == 0 && job.next == job.count) {
        job.finished.notify_all();
    }
}

void WorkerPool::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        Job* job = nullptr;
        std::size_t piece = 0;
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        // Checked before the queue, so a stopping worker takes no further piece.
        if (stopping_) {
            return;
        }
        if (take(job, piece)) {
            runPiece(lock, *job, piece);
        }
    }
}

} // namespace tarn
