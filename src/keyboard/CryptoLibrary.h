#pragma once
#include <openssl/types.h>

namespace kb {

// The keyboard kit's own OpenSSL library context with the default and legacy
// providers (RC4 and single DES live only in the legacy one). It is set up once,
// on first use, and the fetched algorithms are shared read-only by every caller.
class CryptoLibrary {
public:
    // The loaded library, or nullptr when a provider or an algorithm is missing.
    static const CryptoLibrary* instance();

    OSSL_LIB_CTX* context() const { return context_; }
    const EVP_CIPHER* rc4() const { return rc4_; }
    const EVP_CIPHER* desEcb() const { return desEcb_; }
    const EVP_CIPHER* des3TwoKeyEcb() const { return des3TwoKeyEcb_; }
    const EVP_MD* md5() const { return md5_; }
    const EVP_MD* sha1() const { return sha1_; }

    CryptoLibrary(const CryptoLibrary&) = delete;
    CryptoLibrary& operator=(const CryptoLibrary&) = delete;
    ~CryptoLibrary();

private:
    CryptoLibrary();
    bool complete() const;

    OSSL_LIB_CTX* context_ = nullptr;
    OSSL_PROVIDER* defaultProvider_ = nullptr;
    OSSL_PROVIDER* legacyProvider_ = nullptr;
    EVP_CIPHER* rc4_ = nullptr;
    EVP_CIPHER* desEcb_ = nullptr;
    EVP_CIPHER* des3TwoKeyEcb_ = nullptr;
    EVP_MD* md5_ = nullptr;
    EVP_MD* sha1_ = nullptr;
};

} // namespace kb
