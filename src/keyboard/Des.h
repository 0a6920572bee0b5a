#pragma once
#include <cstddef>
#include <cstdint>

struct evp_cipher_ctx_st;

namespace kb {

// A DES or two-key triple-DES context in ECB mode for one direction. Owned by
// its caller; the key schedule is released wiped.
class DesContext {
public:
    DesContext() = default;
    DesContext(DesContext&& other) noexcept;
    DesContext& operator=(DesContext&& other) noexcept;
    DesContext(const DesContext&) = delete;
    DesContext& operator=(const DesContext&) = delete;
    ~DesContext();

    bool isValid() const { return context_ != nullptr; }

private:
    friend DesContext makeDesContext(bool, bool, const uint8_t*);
    friend bool desBlock(DesContext&, const uint8_t*, uint8_t*);
    evp_cipher_ctx_st* context_ = nullptr;
};

constexpr size_t kDesBlock = 8;

// Single DES, encryption, 8-byte key.
DesContext desSetKeyEnc(const uint8_t key[8]);
bool desEcb(DesContext& context, const uint8_t input[kDesBlock], uint8_t output[kDesBlock]);

// Two-key triple DES (K1 then K2, 16 bytes): encryption is E(K1) D(K2) E(K1),
// decryption its inverse.
DesContext des3SetTwoKeyEnc(const uint8_t key[16]);
DesContext des3SetTwoKeyDec(const uint8_t key[16]);
bool des3Ecb(DesContext& context, const uint8_t input[kDesBlock], uint8_t output[kDesBlock]);

// Gives every key byte odd parity, keeping its upper seven bits.
void desSetOddParity(uint8_t* key, size_t length);

} // namespace kb
