#pragma once

#include <cstddef>

namespace tarn {

// Memory for blocks of megabytes (a configuration's file image): aligned so that huge pages can
// back them where the system offers them, so that a fresh process faults a 50 MB image in with a
// few dozen faults instead of one per 4 KB page. Smaller blocks are plain heap blocks.
class BulkMemory {
public:
    // From this size on, blocks are aligned for huge pages.
    static constexpr std::size_t kThreshold = std::size_t{2} << 20;

    // Throws std::bad_alloc.
    static void* allocate(std::size_t bytes);
    // `bytes` as given to allocate.
    static void release(void* p, std::size_t bytes) noexcept;

    // Faults the pages of a part of a block in with one call, before it is filled: cheaper than
    // a fault per page while a read() fills it, and several threads can do it for their parts.
    static void populate(void* p, std::size_t bytes) noexcept;

    // For programs that load a configuration: lets the heap hold blocks up to 32 MB instead of
    // mapping each on its own from 128 KB on. The 149 item arrays of a full configuration are
    // about 200 KB each; mapped one by one they were each faulted in and given back on their own,
    // and the mappings made the reader's threads wait for one another.
    static void keepArraysInTheHeap();
};

} // namespace tarn
