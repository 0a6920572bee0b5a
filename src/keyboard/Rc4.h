#pragma once
#include <cstddef>
#include <cstdint>

struct evp_cipher_ctx_st;

namespace kb {

// RC4 keystream state: consecutive rc4Crypt calls continue one keystream.
// Owned by its caller; released wiped.
class Rc4State {
public:
    Rc4State() = default;
    Rc4State(Rc4State&& other) noexcept;
    Rc4State& operator=(Rc4State&& other) noexcept;
    Rc4State(const Rc4State&) = delete;
    Rc4State& operator=(const Rc4State&) = delete;
    ~Rc4State();

    // False when the setup failed (no legacy provider, bad key length).
    bool isValid() const { return context_ != nullptr; }

private:
    friend Rc4State rc4Setup(const uint8_t*, size_t);
    friend bool rc4Crypt(uint8_t*, size_t, Rc4State&);
    evp_cipher_ctx_st* context_ = nullptr;
};

// Standard key schedule over 1 to 256 key bytes.
Rc4State rc4Setup(const uint8_t* key, size_t keyLength);
// XORs the next `length` keystream bytes into the buffer; any length.
bool rc4Crypt(uint8_t* buffer, size_t length, Rc4State& state);

} // namespace kb
