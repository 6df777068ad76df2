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

// Under the address sanitizer the heap is used throughout, so that its leak check also covers
// the large blocks.
#if defined(__SANITIZE_ADDRESS__)
#define TARN_BULK_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARN_BULK_FROM_HEAP 1
#endif
#endif
#if defined(_WIN32)
#define TARN_BULK_FROM_HEAP 1
#endif

namespace tarn {

#if defined(TARN_BULK_FROM_HEAP)

void* BulkMemory::allocate(std::size_t bytes) {
    void* p = std::malloc(bytes);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

void BulkMemory::release(void* p, std::size_t) noexcept {
    std::free(p);
}

void BulkMemory::populate(void*, std::size_t) noexcept {}

#else

#ifndef MADV_HUGEPAGE
#define MADV_HUGEPAGE 14
#endif
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t mappedSize(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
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
    // Huge pages need a start on a huge-page boundary: map one page more and cut off the rest.
    const std::size_t size = mappedSize(bytes);
    void* raw = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) {
        ::munmap(raw, aligned - start);
    }
    const std::uintptr_t end = start + size + kHugePage;
    if (end > aligned + size) {
        ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    }
    void* p = reinterpret_cast<void*>(aligned);
    ::madvise(p, size, MADV_HUGEPAGE); // a hint; without it the block works all the same
    return p;
}

void BulkMemory::release(void* p, std::size_t bytes) noexcept {
    if (bytes < kThreshold) {
        std::free(p);
        return;
    }
    ::munmap(p, mappedSize(bytes));
}

void BulkMemory::populate(void* p, std::size_t bytes) noexcept {
    if (bytes == 0) {
        return;
    }
    // Whole pages: the block's first page starts at its mapping, its last ends inside it.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(p) / page * page;
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(p) + bytes;
    // A hint too: where the system cannot, the pages are faulted in as they are filled.
    ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

#endif

void BulkMemory::keepArraysInTheHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

} // namespace tarn
