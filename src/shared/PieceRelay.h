#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <string_view>
#include <vector>

namespace tarn {

// Hands filled buffers from the thread that makes bytes to the thread that takes them (writes
// them to a file), so that the making and the taking overlap. A fixed set of buffers goes round:
// the maker waits when all of them are full, the taker when none is. One thread makes, one
// takes.
class PieceRelay {
public:
    PieceRelay(std::size_t bufferSize, std::size_t buffers);
    PieceRelay(const PieceRelay&) = delete;
    PieceRelay& operator=(const PieceRelay&) = delete;

    std::size_t bufferSize() const { return bufferSize_; }

    // The maker's side. The first buffer to fill.
    char* firstBuffer();
    // Passes on the first `used` bytes of `full` and returns the next buffer to fill. Once the
    // taker has stopped, nothing is passed on and nullptr comes back (`full` is still the
    // maker's then).
    char* handOver(char* full, std::size_t used);
    // No more pieces come (also when the maker gave up).
    void finish();

    // The taker's side. The next piece in the order handed over, false once the maker has
    // finished and every piece was taken. The piece's buffer goes back to the maker at the next
    // call.
    bool next(std::string_view& piece);
    // The taker gives up: the maker is not kept waiting, and what it hands over is dropped.
    void stop();

private:
    struct Piece {
        char* data;
        std::size_t size;
    };

    const std::size_t bufferSize_;
    std::vector<std::unique_ptr<char[]>> storage_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<char*> free_;
    std::deque<Piece> full_;
    char* taken_ = nullptr; // the buffer of the piece the taker holds
    bool finished_ = false;
    bool stopped_ = false;
};

} // namespace tarn
