#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kb {

// A byte buffer for secrets (passwords, keys, digests, padded blocks): it never
// copies itself, keeps a NUL after its contents so it can serve as a C string,
// and zero-fills every block it lets go of (on growth, truncation, move-over and
// destruction). A buffer whose allocation failed is null; all operations on it
// stay harmless.
class SecureBuffer {
public:
    SecureBuffer() noexcept = default;
    // Zero-filled buffer of `size` bytes; null when the allocation fails.
    explicit SecureBuffer(size_t size);
    static SecureBuffer copyOf(const void* data, size_t size);
    static SecureBuffer copyOf(std::span<const uint8_t> bytes) { return copyOf(bytes.data(), bytes.size()); }
    // Copy of a C string without its NUL; null when `text` is absent.
    static SecureBuffer fromText(const char* text);

    SecureBuffer(SecureBuffer&& other) noexcept;
    SecureBuffer& operator=(SecureBuffer&& other) noexcept;
    SecureBuffer(const SecureBuffer&) = delete;
    SecureBuffer& operator=(const SecureBuffer&) = delete;
    ~SecureBuffer();

    bool isNull() const { return data_ == nullptr; }
    size_t size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    char* chars() { return reinterpret_cast<char*>(data_); }
    // The contents followed by a NUL; "" for a null buffer.
    const char* c_str() const { return data_ ? reinterpret_cast<const char*>(data_) : ""; }
    std::span<const uint8_t> bytes() const { return {data_, size_}; }
    std::string_view view() const { return {c_str(), size_}; }
    uint8_t& operator[](size_t i) { return data_[i]; }
    uint8_t operator[](size_t i) const { return data_[i]; }

    // Appends bytes, growing the block (the old one is wiped); false when the
    // buffer is null or the allocation fails, which leaves the buffer as it was.
    bool append(const void* data, size_t size);
    bool append(std::string_view text) { return append(text.data(), text.size()); }
    bool append(char c) { return append(&c, 1); }
    // Shortens the contents, wiping the bytes cut off.
    void truncate(size_t size);
    // Wipes and frees the block; the buffer becomes null.
    void release();

private:
    bool reserve(size_t capacity);
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0; // bytes of the block, the NUL included
};

} // namespace kb
