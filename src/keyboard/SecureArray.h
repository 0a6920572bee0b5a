#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <openssl/crypto.h>
#include <span>

namespace kb {

// A fixed-size secret on the stack (a key, a digest, a PIN block) that is
// zero-filled when it goes out of scope and cannot be copied by accident.
template <size_t N>
class SecureArray {
public:
    SecureArray() = default;
    SecureArray(const SecureArray&) = delete;
    SecureArray& operator=(const SecureArray&) = delete;
    ~SecureArray() { OPENSSL_cleanse(bytes_.data(), N); }

    static constexpr size_t size() { return N; }
    uint8_t* data() { return bytes_.data(); }
    const uint8_t* data() const { return bytes_.data(); }
    uint8_t& operator[](size_t i) { return bytes_[i]; }
    uint8_t operator[](size_t i) const { return bytes_[i]; }
    std::span<const uint8_t> bytes() const { return {bytes_.data(), N}; }

private:
    std::array<uint8_t, N> bytes_{};
};

} // namespace kb
