#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tarn {

class SharedBytes;

namespace detail {

// The heap block behind shared texts: a reference count, then the bytes. A whole file image
// can be one block, with every text read from it pointing into it.
struct TextBlock {
    std::atomic<std::int64_t> refs;
    std::size_t capacity;

    char* bytes() { return reinterpret_cast<char*>(this + 1); }

    static TextBlock* allocate(std::size_t capacity, std::int64_t refs);
    static void release(TextBlock* block, std::int64_t refs) noexcept;
};

} // namespace detail

// An immutable, NUL-terminated text of bytes whose copies share one buffer. A configuration
// holds about a million texts; read from a file they point into the file's image instead of
// being allocated one by one, and a copy costs a reference, not an allocation. Assigning a new
// value never changes another copy, so every copy of a record stays independent.
class Text {
public:
    constexpr Text() noexcept = default;
    Text(std::string_view s) { assign(s); }                     // NOLINT: implicit
    Text(const std::string& s) { assign(std::string_view(s)); } // NOLINT: implicit
    Text(const char* s) { assign(std::string_view(s)); }        // NOLINT: implicit

    // A text over bytes that live as long as the program (a string literal); nothing is copied.
    static Text literal(const char* s) noexcept {
        Text t;
        t.data_ = s;
        t.size_ = static_cast<std::uint32_t>(std::char_traits<char>::length(s));
        return t;
    }

    Text(const Text& other) noexcept
        : data_(other.data_), size_(other.size_), offset_(other.offset_) {
        if (offset_ != 0) {
            block()->refs.fetch_add(1, std::memory_order_relaxed);
        }
    }
    Text(Text&& other) noexcept : data_(other.data_), size_(other.size_), offset_(other.offset_) {
        other.data_ = "";
        other.size_ = 0;
        other.offset_ = 0;
    }
    Text& operator=(const Text& other) noexcept {
        Text copy(other);
        swap(copy);
        return *this;
    }
    Text& operator=(Text&& other) noexcept {
        Text moved(std::move(other));
        swap(moved);
        return *this;
    }
    Text& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    Text& operator=(const std::string& s) {
        assign(std::string_view(s));
        return *this;
    }
    Text& operator=(const char* s) {
        assign(std::string_view(s));
        return *this;
    }
    ~Text() { drop(); }

    void assign(std::string_view s);
    void assign(const char* s, std::size_t n) { assign(std::string_view(s, n)); }
    void clear() noexcept {
        drop();
        data_ = "";
        size_ = 0;
        offset_ = 0;
    }
    void swap(Text& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(offset_, other.offset_);
    }

    const char* data() const noexcept { return data_; }
    const char* c_str() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    std::size_t length() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    char operator[](std::size_t i) const noexcept { return data_[i]; }
    char front() const noexcept { return data_[0]; }
    char back() const noexcept { return data_[size_ - 1]; }
    const char* begin() const noexcept { return data_; }
    const char* end() const noexcept { return data_ + size_; }

    std::string_view view() const noexcept { return {data_, size_}; }
    operator std::string_view() const noexcept { return view(); } // NOLINT: implicit
    std::string str() const { return std::string(data_, size_); }

    // Whether the two share their bytes (for tests of the sharing itself).
    bool sharesBufferWith(const Text& other) const noexcept {
        return offset_ != 0 && other.offset_ != 0 && block() == other.block();
    }

    friend bool operator==(const Text& a, const Text& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const Text& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const Text& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const Text& a, const char* b) noexcept { return a.view() == b; }
    friend std::strong_ordering operator<=>(const Text& a, const Text& b) noexcept {
        return a.view() <=> b.view();
    }
    friend std::strong_ordering operator<=>(const Text& a, std::string_view b) noexcept {
        return a.view() <=> b;
    }
    friend std::strong_ordering operator<=>(const Text& a, const std::string& b) noexcept {
        return a.view() <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const Text& a, const char* b) noexcept {
        return a.view() <=> std::string_view(b);
    }
    friend std::string operator+(const Text& a, std::string_view b) {
        std::string s(a.view());
        s.append(b);
        return s;
    }
    friend std::string operator+(std::string_view a, const Text& b) {
        std::string s(a);
        s.append(b.view());
        return s;
    }
    friend std::string operator+(const Text& a, const std::string& b) {
        return a + std::string_view(b);
    }
    friend std::string operator+(const std::string& a, const Text& b) {
        return std::string_view(a) + b;
    }
    friend std::string operator+(const Text& a, const char* b) { return a + std::string_view(b); }
    friend std::string operator+(const char* a, const Text& b) { return std::string_view(a) + b; }
    friend std::string operator+(const Text& a, char b) {
        std::string s(a.view());
        s.push_back(b);
        return s;
    }
    friend std::string operator+(char a, const Text& b) {
        std::string s(1, a);
        s.append(b.view());
        return s;
    }

private:
    friend class SharedBytes;
    friend class TextSharer;

    // Texts count offsets and sizes in 32 bits.
    static constexpr std::size_t kMaxOffset = UINT32_MAX;

    // Whether a text over the n bytes at p can point into `block` (else it is copied).
    static bool canPointInto(const detail::TextBlock* block, const char* p, std::size_t n) {
        const auto offset = static_cast<std::size_t>(p - reinterpret_cast<const char*>(block));
        return n != 0 && offset <= kMaxOffset && n <= kMaxOffset;
    }
    // The text over them, holding one reference to the block that the caller hands over.
    static Text pointingInto(const detail::TextBlock* block, const char* p, std::size_t n) {
        Text t;
        t.data_ = p;
        t.size_ = static_cast<std::uint32_t>(n);
        t.offset_ = static_cast<std::uint32_t>(p - reinterpret_cast<const char*>(block));
        return t;
    }

    detail::TextBlock* block() const noexcept {
        return reinterpret_cast<detail::TextBlock*>(const_cast<char*>(data_) - offset_);
    }
    void drop() noexcept {
        if (offset_ != 0) {
            detail::TextBlock::release(block(), 1);
        }
    }

    const char* data_ = "";
    std::uint32_t size_ = 0;
    // Distance from the block to the bytes, 0 when they are not in a block (the empty text,
    // a literal). A block's bytes start after its header, so a shared text is never at 0.
    std::uint32_t offset_ = 0;
};

std::ostream& operator<<(std::ostream& os, const Text& text);

// A buffer of bytes that texts can share: filled once (a file read into it, a pool's chunk),
// then handed out as texts that point into it. The buffer lives as long as the last text that
// points into it. Taking a reference per text would cost an atomic operation each; the buffer
// instead holds references in stock and hands them out.
class SharedBytes {
public:
    SharedBytes() = default;
    // Room for `size` bytes, not cleared.
    explicit SharedBytes(std::size_t size);
    static SharedBytes copyOf(std::string_view bytes);
    SharedBytes(const SharedBytes&) = delete;
    SharedBytes& operator=(const SharedBytes&) = delete;
    SharedBytes(SharedBytes&& other) noexcept
        : block_(other.block_), size_(other.size_), stock_(other.stock_) {
        other.block_ = nullptr;
        other.size_ = 0;
        other.stock_ = 0;
    }
    SharedBytes& operator=(SharedBytes&& other) noexcept;
    ~SharedBytes() { reset(); }

    char* data() noexcept { return block_ ? block_->bytes() : nullptr; }
    const char* data() const noexcept { return block_ ? block_->bytes() : nullptr; }
    std::size_t size() const noexcept { return size_; }
    std::string_view view() const noexcept { return {data(), size_}; }
    // Fewer bytes are used than were asked for (a file that was shorter than its size said).
    void shrink(std::size_t size) noexcept {
        if (size < size_) {
            size_ = size;
        }
    }

    // The text of the n bytes at p, which must lie in this buffer and be followed by a NUL
    // inside it.
    Text share(const char* p, std::size_t n) {
        if (!Text::canPointInto(block_, p, n)) {
            return Text(std::string_view(p, n));
        }
        if (stock_ == 1) {
            restock();
        }
        --stock_;
        return Text::pointingInto(block_, p, n);
    }

    void reset() noexcept;

private:
    friend class TextSharer;

    void restock();

    detail::TextBlock* block_ = nullptr;
    std::size_t size_ = 0;
    std::int64_t stock_ = 0; // references held, one of them for the buffer itself
};

// Hands out texts of one SharedBytes buffer on one thread while other threads do the same with
// their own sharers: each takes its own stock of references. The buffer must outlive it.
class TextSharer {
public:
    explicit TextSharer(SharedBytes& bytes) : bytes_(bytes) {}
    TextSharer(const TextSharer&) = delete;
    TextSharer& operator=(const TextSharer&) = delete;
    ~TextSharer();

    // As SharedBytes::share.
    Text share(const char* p, std::size_t n);

private:
    SharedBytes& bytes_;
    std::int64_t stock_ = 0;
};

// Makes texts by copying them into shared chunks: one allocation per chunk instead of one per
// text, for readers that build many texts that are not in any buffer as they stand.
class TextPool {
public:
    explicit TextPool(std::size_t chunkSize = 64 * 1024) : chunkSize_(chunkSize) {}

    Text make(std::string_view s) {
        if (s.empty()) {
            return Text();
        }
        if (s.size() >= chunkSize_ / 4) {
            return Text(s);
        }
        if (chunk_.size() - used_ < s.size() + 1) {
            chunk_ = SharedBytes(chunkSize_);
            used_ = 0;
        }
        char* p = chunk_.data() + used_;
        std::memcpy(p, s.data(), s.size());
        p[s.size()] = '\0';
        used_ += s.size() + 1;
        return chunk_.share(p, s.size());
    }

private:
    std::size_t chunkSize_;
    SharedBytes chunk_;
    std::size_t used_ = 0;
};

} // namespace tarn
