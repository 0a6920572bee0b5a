/*
 * Wraps OpenSSL's DES-ECB and two-key triple-DES ECB ciphers in a move-only context.
 * makeDesContext fetches the cipher from the shared CryptoLibrary, keys it for one direction with
 * padding off, and returns an invalid context on any failure. desBlock then transforms exactly one
 * 8-byte block per call. The public set-key and ECB functions are thin wrappers over these two,
 * and desSetOddParity fixes the low bit of each key byte.
 */
#include "Des.h"
#include <bit>
#include <openssl/evp.h>
#include "CryptoLibrary.h"

namespace kb {

DesContext::DesContext(DesContext&& other) noexcept : context_(other.context_) { other.context_ = nullptr; }

DesContext& DesContext::operator=(DesContext&& other) noexcept {
    if (this != &other) {
        // The context already held is freed before the other's is taken; the source is left empty
        // so its destructor frees nothing.
        EVP_CIPHER_CTX_free(context_);
        context_ = other.context_;
        other.context_ = nullptr;
    }
    return *this;
}

DesContext::~DesContext() { EVP_CIPHER_CTX_free(context_); }

DesContext makeDesContext(bool tripleTwoKey, bool encrypt, const uint8_t* key) {
    DesContext result;
    const CryptoLibrary* library = CryptoLibrary::instance();
    if (!library || !key) return result;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    if (!context) return result;
    const EVP_CIPHER* cipher = tripleTwoKey ? library->des3TwoKeyEcb() : library->desEcb();
    // ECB takes no IV. Padding is turned off so that decryption does not hold back the last block
    // and every update yields exactly one block.
    if (EVP_CipherInit_ex2(context, cipher, key, nullptr, encrypt ? 1 : 0, nullptr) != 1
        || EVP_CIPHER_CTX_set_padding(context, 0) != 1) {
        EVP_CIPHER_CTX_free(context);
        return result;
    }
    result.context_ = context;
    return result;
}

bool desBlock(DesContext& context, const uint8_t* input, uint8_t* output) {
    if (!context.context_) return false;
    int written = 0;
    // False when the context is invalid or the cipher wrote anything other than exactly one block.
    return EVP_CipherUpdate(context.context_, output, &written, input, int(kDesBlock)) == 1
           && written == int(kDesBlock);
}

DesContext desSetKeyEnc(const uint8_t key[8]) { return makeDesContext(false, true, key); }
bool desEcb(DesContext& context, const uint8_t input[kDesBlock], uint8_t output[kDesBlock]) {
    return desBlock(context, input, output);
}

DesContext des3SetTwoKeyEnc(const uint8_t key[16]) { return makeDesContext(true, true, key); }
DesContext des3SetTwoKeyDec(const uint8_t key[16]) { return makeDesContext(true, false, key); }
bool des3Ecb(DesContext& context, const uint8_t input[kDesBlock], uint8_t output[kDesBlock]) {
    return desBlock(context, input, output);
}

void desSetOddParity(uint8_t* key, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        const uint8_t upper = key[i] & 0xFE;
        // Example: 0x12 has two set bits in its upper seven, so it becomes 0x13, and 0x13 becomes
        // 0x13 too; 0x02 has one set bit and stays 0x02.
        key[i] = std::popcount(upper) % 2 == 0 ? uint8_t(upper | 1) : upper;
    }
}

} // namespace kb
