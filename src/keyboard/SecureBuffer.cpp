/*
 * Implements the wiped buffer on a heap block that is zero-filled on allocation and cleansed
 * before every delete. One byte beyond the contents is kept for the terminating NUL. Growth goes
 * through reserve, which copies into a new block and wipes the old one. Moves hand the block over
 * and leave the source null.
 */
#include "SecureBuffer.h"
#include <cstring>
#include <new>
#include <openssl/crypto.h>

namespace kb {

namespace {
uint8_t* allocateBlock(size_t capacity) {
    auto* block = new (std::nothrow) uint8_t[capacity];
    if (block) std::memset(block, 0, capacity);
    return block;
}

void freeBlock(uint8_t* block, size_t capacity) {
    if (!block) return;
    OPENSSL_cleanse(block, capacity);
    delete[] block;
}
}

SecureBuffer::SecureBuffer(size_t size) {
    // size + 1 would wrap to 0 for SIZE_MAX, so that size yields a null buffer.
    if (size == SIZE_MAX) return;
    data_ = allocateBlock(size + 1);
    if (!data_) return;
    size_ = size;
    capacity_ = size + 1;
}

SecureBuffer SecureBuffer::copyOf(const void* data, size_t size) {
    SecureBuffer buffer(size);
    // A zero size still gives a non-null buffer holding just the NUL.
    if (!buffer.isNull() && size > 0) std::memcpy(buffer.data_, data, size);
    return buffer;
}

SecureBuffer SecureBuffer::fromText(const char* text) {
    if (!text) return {};
    return copyOf(text, std::strlen(text));
}

SecureBuffer::SecureBuffer(SecureBuffer&& other) noexcept
    : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
    other.data_ = nullptr;
    other.size_ = 0;
    other.capacity_ = 0;
}

SecureBuffer& SecureBuffer::operator=(SecureBuffer&& other) noexcept {
    if (this != &other) {
        release();
        data_ = other.data_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        other.data_ = nullptr;
        other.size_ = 0;
        other.capacity_ = 0;
    }
    return *this;
}

SecureBuffer::~SecureBuffer() { release(); }

bool SecureBuffer::reserve(size_t capacity) {
    if (capacity <= capacity_) return true;
    uint8_t* block = allocateBlock(capacity);
    if (!block) return false;
    std::memcpy(block, data_, size_);
    freeBlock(data_, capacity_);
    data_ = block;
    capacity_ = capacity;
    return true;
}

bool SecureBuffer::append(const void* data, size_t size) {
    if (!data_) return false;
    if (size == 0) return true;
    // Keeps size_ + size below SIZE_MAX / 2, so needed cannot overflow.
    if (size > SIZE_MAX / 2 - size_) return false;
    const size_t needed = size_ + size + 1;
    // Grows to double the capacity, or to exactly what is needed if that is more. An empty buffer
    // (capacity 1) taking 3 bytes grows to 4, and one more byte grows it to 8.
    if (needed > capacity_ && !reserve(needed < 2 * capacity_ ? 2 * capacity_ : needed)) return false;
    std::memcpy(data_ + size_, data, size);
    size_ += size;
    data_[size_] = 0;
    return true;
}

void SecureBuffer::truncate(size_t size) {
    if (!data_ || size >= size_) return;
    OPENSSL_cleanse(data_ + size, size_ - size);
    size_ = size;
}

void SecureBuffer::release() {
    freeBlock(data_, capacity_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

} // namespace kb
