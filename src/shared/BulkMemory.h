#pragma once

#include <cstddef>

namespace tarn {

// Memory for blocks of megabytes (a configuration's file image): taken from the system in one
// piece and backed by huge pages where it offers them, so that a fresh process faults a 50 MB
// image in with a few dozen faults instead of one per 4 KB page, and given back in one piece.
// Smaller blocks come from the heap as usual.
class BulkMemory {
public:
    // From this size on, blocks are taken from the system.
    static constexpr std::size_t kThreshold = std::size_t{2} << 20;

    // Throws std::bad_alloc.
    static void* allocate(std::size_t bytes);
    // `bytes` as given to allocate.
    static void release(void* p, std::size_t bytes) noexcept;
};

} // namespace tarn
