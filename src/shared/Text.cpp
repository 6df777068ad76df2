/*
 * Manages the counted blocks behind texts. SharedBytes and TextSharer add references to a block in
 * batches of 1048576, pass them to texts by lowering a plain count of their own, and return what
 * is left in a single subtraction. Each text gives its one reference back through
 * TextBlock::release, and whoever returns the last one frees the block.
 */
#include "shared/Text.h"

#include "shared/BulkMemory.h"

#include <cstdlib>
#include <new>
#include <ostream>
#include <stdexcept>

namespace tarn {

namespace detail {

TextBlock* TextBlock::allocate(std::size_t capacity, std::int64_t refs) {
    // A whole file image is one block, taken in one piece (see BulkMemory).
    void* memory = BulkMemory::allocate(sizeof(TextBlock) + capacity);
    auto* block = static_cast<TextBlock*>(memory);
    new (&block->refs) std::atomic<std::int64_t>(refs);
    block->capacity = capacity;
    return block;
}

void TextBlock::release(TextBlock* block, std::int64_t refs) noexcept {
    // fetch_sub gives the count from before the subtraction, so equality means no other holder
    // remains. The acquire-release order makes other threads' use of the block finish before it is
    // freed.
    if (block->refs.fetch_sub(refs, std::memory_order_acq_rel) == refs) {
        const std::size_t bytes = sizeof(TextBlock) + block->capacity;
        block->refs.~atomic();
        BulkMemory::release(block, bytes);
    }
}

} // namespace detail

void Text::assign(std::string_view s) {
    if (s.empty()) {
        clear();
        return;
    }
    if (s.size() >= kMaxOffset) {
        throw std::length_error("text too long");
    }
    // A text of its own: one block holding just these bytes and the NUL.
    detail::TextBlock* block = detail::TextBlock::allocate(s.size() + 1, 1);
    char* bytes = block->bytes();
    std::memcpy(bytes, s.data(), s.size());
    bytes[s.size()] = '\0';
    // The old bytes go only after the copy, because s may view this very text; an allocation that
    // throws also leaves the text as it was.
    drop();
    data_ = bytes;
    size_ = static_cast<std::uint32_t>(s.size());
    offset_ = static_cast<std::uint32_t>(sizeof(detail::TextBlock));
}

std::ostream& operator<<(std::ostream& os, const Text& text) {
    return os << text.view();
}

// The stock of references a buffer takes at a time: one atomic addition per million texts.
constexpr std::int64_t kStockBatch = 1 << 20;

SharedBytes::SharedBytes(std::size_t size)
    : block_(detail::TextBlock::allocate(size + 1, kStockBatch)), size_(size), stock_(kStockBatch) {
    block_->bytes()[size] = '\0';
}

SharedBytes SharedBytes::copyOf(std::string_view bytes) {
    SharedBytes copy(bytes.size());
    if (!bytes.empty()) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
    }
    return copy;
}

SharedBytes& SharedBytes::operator=(SharedBytes&& other) noexcept {
    if (this != &other) {
        reset();
        block_ = other.block_;
        size_ = other.size_;
        stock_ = other.stock_;
        other.block_ = nullptr;
        other.size_ = 0;
        other.stock_ = 0;
    }
    return *this;
}

void SharedBytes::reset() noexcept {
    if (block_ != nullptr) {
        detail::TextBlock::release(block_, stock_);
    }
    block_ = nullptr;
    size_ = 0;
    stock_ = 0;
}

TextSharer::~TextSharer() {
    if (stock_ > 0) {
        detail::TextBlock::release(bytes_.block_, stock_);
    }
}

Text TextSharer::share(const char* p, std::size_t n) {
    if (!Text::canPointInto(bytes_.block_, p, n)) {
        return Text(std::string_view(p, n));
    }
    // This stock may run down to 0, since the buffer's own reference keeps the block alive;
    // SharedBytes::share restocks at 1 to keep that reference.
    if (stock_ == 0) {
        bytes_.block_->refs.fetch_add(kStockBatch, std::memory_order_relaxed);
        stock_ = kStockBatch;
    }
    --stock_;
    return Text::pointingInto(bytes_.block_, p, n);
}

void SharedBytes::restock() {
    // Relaxed order is enough, as a reference is already held.
    block_->refs.fetch_add(kStockBatch, std::memory_order_relaxed);
    stock_ += kStockBatch;
}

} // namespace tarn
