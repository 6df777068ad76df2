#include "shared/BulkMemory.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if !defined(_WIN32)
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

// The hints need the system's memory calls; under the address sanitizer they are left out, so
// that nothing but its own allocator handles the memory it watches.
#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
#define TARN_BULK_HINTS 1
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#undef TARN_BULK_HINTS
#endif
#endif
#endif

#if defined(TARN_BULK_HINTS)
#ifndef MADV_HUGEPAGE
#define MADV_HUGEPAGE 14
#endif
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
#endif

namespace tarn {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t pageSize() {
#if defined(_WIN32)
    return 4096;
#else
    static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
#endif
}

} // namespace

void* BulkMemory::allocate(std::size_t bytes) {
    if (bytes < kThreshold) {
        void* p = std::malloc(bytes);
        if (p == nullptr) {
            throw std::bad_alloc();
        }
        return p;
    }
    // From the heap, so that a long-running process reuses freed blocks already in memory; a
    // fresh one gets it from the system, where a start on a huge-page boundary lets huge pages
    // back it. Only its whole huge pages get the hint: the rest of the last one would be memory
    // too (up to 2 MB more than asked for, a sixth of a small configuration's image), so its
    // few pages are faulted in one by one as usual. The size stays whole pages, which populate
    // counts on.
    const std::size_t page = pageSize();
    const std::size_t size = (bytes + page - 1) / page * page;
    void* p = nullptr;
#if defined(_WIN32)
    p = std::malloc(size);
#else
    if (::posix_memalign(&p, kHugePage, size) != 0) {
        p = nullptr;
    }
#endif
    if (p == nullptr) {
        throw std::bad_alloc();
    }
#if defined(TARN_BULK_HINTS)
    // A hint; without it the block works all the same.
    ::madvise(p, size / kHugePage * kHugePage, MADV_HUGEPAGE);
#endif
    return p;
}

void BulkMemory::release(void* p, std::size_t) noexcept {
    std::free(p);
}

void BulkMemory::populate([[maybe_unused]] void* p, [[maybe_unused]] std::size_t bytes) noexcept {
#if defined(TARN_BULK_HINTS)
    if (bytes == 0) {
        return;
    }
    // Whole pages, all inside the block: its start is on a page boundary, its size a multiple
    // of pages.
    const std::uintptr_t page = pageSize();
    const auto start = reinterpret_cast<std::uintptr_t>(p) / page * page;
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(p) + bytes;
    // A hint too: where the system cannot, the pages are faulted in as they are filled; pages
    // already in memory (a reused block) cost nothing.
    ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#endif
}

void BulkMemory::keepArraysInTheHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

} // namespace tarn
