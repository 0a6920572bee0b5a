/*
 * Owns one OpenSSL library context, loads the default and legacy providers into it, and fetches
 * the RC4, DES-ECB, two-key triple-DES ECB, MD5 and SHA-1 implementations once. instance() builds
 * a single static object on its first call and hands it out only when every fetch succeeded, so
 * callers test for nullptr once and then use the getters freely. The destructor releases the
 * algorithms before the providers and the context.
 */
#include "CryptoLibrary.h"
#include <openssl/evp.h>
#include <openssl/provider.h>

namespace kb {

CryptoLibrary::CryptoLibrary() {
    context_ = OSSL_LIB_CTX_new();
    if (!context_) return;
    defaultProvider_ = OSSL_PROVIDER_load(context_, "default");
    legacyProvider_ = OSSL_PROVIDER_load(context_, "legacy");
    // Without both providers the algorithms stay null, which makes complete() false and instance()
    // return nullptr.
    if (!defaultProvider_ || !legacyProvider_) return;
    rc4_ = EVP_CIPHER_fetch(context_, "RC4", nullptr);
    desEcb_ = EVP_CIPHER_fetch(context_, "DES-ECB", nullptr);
    des3TwoKeyEcb_ = EVP_CIPHER_fetch(context_, "DES-EDE-ECB", nullptr);
    md5_ = EVP_MD_fetch(context_, "MD5", nullptr);
    sha1_ = EVP_MD_fetch(context_, "SHA1", nullptr);
}

CryptoLibrary::~CryptoLibrary() {
    // The OpenSSL free functions accept null, so a constructor that stopped early is still torn
    // down correctly; algorithms go before the providers and context that supply them.
    EVP_CIPHER_free(rc4_);
    EVP_CIPHER_free(desEcb_);
    EVP_CIPHER_free(des3TwoKeyEcb_);
    EVP_MD_free(md5_);
    EVP_MD_free(sha1_);
    if (legacyProvider_) OSSL_PROVIDER_unload(legacyProvider_);
    if (defaultProvider_) OSSL_PROVIDER_unload(defaultProvider_);
    OSSL_LIB_CTX_free(context_);
}

bool CryptoLibrary::complete() const {
    return context_ && rc4_ && desEcb_ && des3TwoKeyEcb_ && md5_ && sha1_;
}

const CryptoLibrary* CryptoLibrary::instance() {
    // A function-local static: initialised exactly once, safely across threads.
    static const CryptoLibrary library;
    // A failed setup is not retried: the static is built only once, so every later call also
    // returns nullptr.
    return library.complete() ? &library : nullptr;
}

} // namespace kb
