/*
 * Runs MD5 and SHA-1 through OpenSSL digest contexts held in a move-only DigestContext. An init
 * call fetches the algorithm from the shared CryptoLibrary and replaces any earlier state; updates
 * feed bytes; the final call writes the digest and frees the state. A context therefore has to be
 * initialised again before reuse. Any failure leaves the context empty, which makes later updates
 * fail and the final call return false with a zeroed digest.
 */
#include "Digest.h"
#include <cstring>
#include <openssl/evp.h>
#include "CryptoLibrary.h"

namespace kb {

DigestContext::DigestContext(DigestContext&& other) noexcept : context_(other.context_) { other.context_ = nullptr; }

DigestContext& DigestContext::operator=(DigestContext&& other) noexcept {
    if (this != &other) {
        EVP_MD_CTX_free(context_);
        context_ = other.context_;
        other.context_ = nullptr;
    }
    return *this;
}

DigestContext::~DigestContext() { EVP_MD_CTX_free(context_); }

namespace {
// A member-function pointer lets both inits share one path. The old state is freed first, so
// re-initialising discards a half-done computation.
void digestInit(evp_md_ctx_st*& context, const EVP_MD* (CryptoLibrary::*algorithm)() const) {
    EVP_MD_CTX_free(context);
    context = nullptr;
    const CryptoLibrary* library = CryptoLibrary::instance();
    if (!library) return;
    context = EVP_MD_CTX_new();
    // If EVP_MD_CTX_new fails, the context simply stays null.
    if (context && EVP_DigestInit_ex2(context, (library->*algorithm)(), nullptr) != 1) {
        EVP_MD_CTX_free(context);
        context = nullptr;
    }
}
}

void md5Init(DigestContext& context) { digestInit(context.context_, &CryptoLibrary::md5); }
void sha1Init(DigestContext& context) { digestInit(context.context_, &CryptoLibrary::sha1); }

bool digestUpdate(DigestContext& context, const uint8_t* bytes, size_t length) {
    if (!context.context_) return false;
    // An empty input succeeds without calling OpenSSL, so a null pointer with length zero is
    // accepted.
    if (length == 0) return true;
    if (EVP_DigestUpdate(context.context_, bytes, length) == 1) return true;
    // A failed update drops the state, so the final call reports failure instead of returning a
    // digest over partial input.
    EVP_MD_CTX_free(context.context_);
    context.context_ = nullptr;
    return false;
}

bool digestFinal(DigestContext& context, uint8_t* digest, size_t length) {
    // The output is zeroed first, so an invalid context also leaves a zero digest.
    std::memset(digest, 0, length);
    if (!context.context_) return false;
    unsigned int written = 0;
    // A digest whose size differs from the requested length counts as a failure.
    const bool done = EVP_DigestFinal_ex(context.context_, digest, &written) == 1 && written == length;
    EVP_MD_CTX_free(context.context_);
    context.context_ = nullptr;
    if (!done) std::memset(digest, 0, length);
    return done;
}

void md5Update(DigestContext& context, const uint8_t* bytes, int32_t length) {
    if (length > 0) digestUpdate(context, bytes, size_t(length));
}

bool md5Final(DigestContext& context, uint8_t digest[kMd5Length]) { return digestFinal(context, digest, kMd5Length); }

void sha1Update(DigestContext& context, const uint8_t* bytes, size_t length) { digestUpdate(context, bytes, length); }

bool sha1Final(DigestContext& context, uint8_t digest[kSha1Length]) { return digestFinal(context, digest, kSha1Length); }

bool md5(std::span<const uint8_t> bytes, SecureArray<kMd5Length>& digest) {
    DigestContext context;
    md5Init(context);
    // An update failure needs no check here: it empties the context, so md5Final returns false.
    digestUpdate(context, bytes.data(), bytes.size());
    return md5Final(context, digest.data());
}

bool sha1(std::span<const uint8_t> bytes, SecureArray<kSha1Length>& digest) {
    DigestContext context;
    sha1Init(context);
    sha1Update(context, bytes.data(), bytes.size());
    return sha1Final(context, digest.data());
}

} // namespace kb
