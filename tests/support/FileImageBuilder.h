#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

namespace tarn::test {

// Assembles a configuration file image byte by byte, independently of the writer, so that
// tests catch offset mistakes a writer/reader round trip would hide. Named marks remember
// positions for tests that cut or corrupt the file at a given place.
class FileImageBuilder {
public:
    static constexpr std::uint32_t kCookie = 0x0C74A240;

    FileImageBuilder& word(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            data_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
        return *this;
    }
    FileImageBuilder& cookie() { return word(kCookie); }
    FileImageBuilder& raw(std::string_view bytes) {
        data_.append(bytes);
        return *this;
    }
    FileImageBuilder& zeros(std::size_t n) {
        data_.append(n, '\0');
        return *this;
    }
    // A stored string: n = length + 1, the text, the NUL.
    FileImageBuilder& str(std::string_view text) {
        word(static_cast<std::uint32_t>(text.size() + 1));
        data_.append(text);
        data_.push_back('\0');
        return *this;
    }
    // A block: its length, then the bytes.
    FileImageBuilder& block(const std::string& bytes) {
        word(static_cast<std::uint32_t>(bytes.size()));
        return raw(bytes);
    }
    FileImageBuilder& noCommand() { return word(0xFFFFFFFF); }
    FileImageBuilder& command(std::uint32_t packed, std::string_view text,
                              std::string_view folder) {
        word(packed);
        str(text);
        return str(folder);
    }
    FileImageBuilder& mark(const std::string& name) {
        marks_[name] = data_.size();
        return *this;
    }

    std::size_t at(const std::string& name) const { return marks_.at(name); }
    std::size_t size() const { return data_.size(); }
    const std::string& data() const { return data_; }

private:
    std::string data_;
    std::map<std::string, std::size_t> marks_;
};

// A fixed-size record image with little-endian setters, for blocks and fixed parts.
class RecordImage {
public:
    explicit RecordImage(std::size_t size) : bytes_(size, '\0') {}

    RecordImage& word(std::size_t offset, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes_[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
        return *this;
    }
    RecordImage& f32(std::size_t offset, float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        return word(offset, v);
    }
    RecordImage& text(std::size_t offset, std::string_view s) {
        bytes_.replace(offset, s.size(), s);
        return *this;
    }
    RecordImage& byte(std::size_t offset, std::uint8_t b) {
        bytes_[offset] = static_cast<char>(b);
        return *this;
    }
    const std::string& bytes() const { return bytes_; }
    std::string prefix(std::size_t n) const { return bytes_.substr(0, n); }

private:
    std::string bytes_;
};

} // namespace tarn::test
