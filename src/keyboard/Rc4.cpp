/*
 * Wraps an OpenSSL cipher context running RC4, taken from the shared crypto library instance, in a
 * move-only owner. rc4Setup either builds the context or returns a state whose context is null.
 * rc4Crypt then XORs keystream into buffers in place, and each call continues where the last one
 * stopped.
 */
#include "Rc4.h"
#include <algorithm>
#include <climits>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include "CryptoLibrary.h"

namespace kb {

// The moved-from state holds null, so its destructor frees nothing and its isValid reports false.
Rc4State::Rc4State(Rc4State&& other) noexcept : context_(other.context_) { other.context_ = nullptr; }

Rc4State& Rc4State::operator=(Rc4State&& other) noexcept {
    if (this != &other) {
        EVP_CIPHER_CTX_free(context_);
        context_ = other.context_;
        other.context_ = nullptr;
    }
    return *this;
}

Rc4State::~Rc4State() { EVP_CIPHER_CTX_free(context_); }

Rc4State rc4Setup(const uint8_t* key, size_t keyLength) {
    Rc4State state;
    const CryptoLibrary* library = CryptoLibrary::instance();
    if (!library || !key || keyLength == 0 || keyLength > 256) return state;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    if (!context) return state;
    // The key length must be set before the key itself is given.
    const bool ready = EVP_EncryptInit_ex2(context, library->rc4(), nullptr, nullptr, nullptr) == 1
                       && EVP_CIPHER_CTX_set_key_length(context, int(keyLength)) == 1
                       && EVP_EncryptInit_ex2(context, nullptr, key, nullptr, nullptr) == 1;
    if (!ready) {
        EVP_CIPHER_CTX_free(context);
        return state;
    }
    state.context_ = context;
    return state;
}

bool rc4Crypt(uint8_t* buffer, size_t length, Rc4State& state) {
    if (!state.context_) return false;
    while (length > 0) {
        // EVP_EncryptUpdate takes an int length, so long buffers go in pieces of at most INT_MAX /
        // 2 = 1073741823 bytes. A stream cipher writes exactly as many bytes as it reads, so any
        // other count is a failure.
        const int chunk = int(std::min<size_t>(length, INT_MAX / 2));
        int written = 0;
        if (EVP_EncryptUpdate(state.context_, buffer, &written, buffer, chunk) != 1 || written != chunk) return false;
        buffer += chunk;
        length -= size_t(chunk);
    }
    return true;
}

} // namespace kb
