/*
 * Passes a fixed set of buffers round between two threads through a free list and a queue of full
 * pieces, both guarded by one mutex. handOver() and next() sleep on the same condition variable,
 * and each wakes the other side when it gives a buffer up. finish() and stop() only raise a flag
 * and wake the sleepers.
 */
#include "shared/PieceRelay.h"

namespace tarn {

PieceRelay::PieceRelay(std::size_t bufferSize, std::size_t buffers) : bufferSize_(bufferSize) {
    // Two at least: one being filled while the other is taken.
    for (std::size_t i = 0; i < (buffers < 2 ? 2 : buffers); ++i) {
        storage_.push_back(std::make_unique<char[]>(bufferSize));
        free_.push_back(storage_.back().get());
    }
}

char* PieceRelay::firstBuffer() {
    std::lock_guard<std::mutex> lock(mutex_);
    char* buffer = free_.back();
    free_.pop_back();
    return buffer;
}

char* PieceRelay::handOver(char* full, std::size_t used) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return stopped_ || !free_.empty(); });
    if (stopped_) {
        return nullptr;
    }
    full_.push_back({full, used});
    char* next = free_.back();
    free_.pop_back();
    lock.unlock();
    changed_.notify_all();
    return next;
}

void PieceRelay::finish() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
}

bool PieceRelay::next(std::string_view& piece) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Given back before the wait: with two buffers the maker may be waiting in handOver() for this
    // very one, and it queues nothing until it gets it.
    if (taken_ != nullptr) {
        free_.push_back(std::exchange(taken_, nullptr));
        changed_.notify_all();
    }
    changed_.wait(lock, [this] { return finished_ || !full_.empty(); });
    if (full_.empty()) {
        return false;
    }
    const Piece p = full_.front();
    full_.pop_front();
    taken_ = p.data;
    piece = std::string_view(p.data, p.size);
    return true;
}

void PieceRelay::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
}

} // namespace tarn
