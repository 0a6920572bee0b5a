/*
 * Performs the bare RSA public operation with exponent 65537 on a number given as hex text,
 * through OpenSSL's provider key API. The modulus and message become BIGNUMs, and the message is
 * checked to lie below the modulus and left-padded to k bytes. A public key built from n and e
 * then encrypts it without padding, and the k result bytes come back as hex. Every OpenSSL object
 * sits in a unique_ptr with its matching free function, so each early return releases it.
 */
#include "RsaPublic.h"
#include <memory>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>
#include "CryptoLibrary.h"
#include "Encoding.h"

namespace kb {

namespace {
// BN_clear_free wipes the number's digits before freeing it, since a message may carry a secret.
struct BnFree { void operator()(BIGNUM* n) const { BN_clear_free(n); } };
struct ParamBldFree { void operator()(OSSL_PARAM_BLD* b) const { OSSL_PARAM_BLD_free(b); } };
struct ParamFree { void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); } };
struct PkeyCtxFree { void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); } };
struct PkeyFree { void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); } };
using Bn = std::unique_ptr<BIGNUM, BnFree>;

Bn numberFromHex(const char* hex) {
    SecureBuffer bytes;
    if (!hexDecode(hex, &bytes)) return nullptr;
    // The decoded bytes are read as a big-endian unsigned number.
    return Bn(BN_bin2bn(bytes.data(), int(bytes.size()), nullptr));
}

Bn modulusFromHex(const char* modulusHex) {
    if (!isHexText(modulusHex)) return nullptr;
    Bn n = numberFromHex(modulusHex);
    if (!n || BN_is_zero(n.get())) return nullptr;
    return n;
}

std::unique_ptr<EVP_PKEY, PkeyFree> publicKey(OSSL_LIB_CTX* context, const BIGNUM* n) {
    Bn e(BN_new());
    std::unique_ptr<OSSL_PARAM_BLD, ParamBldFree> build(OSSL_PARAM_BLD_new());
    if (!e || !build || BN_set_word(e.get(), RSA_F4) != 1
        || OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_N, n) != 1
        || OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_E, e.get()) != 1)
        return nullptr;
    std::unique_ptr<OSSL_PARAM, ParamFree> params(OSSL_PARAM_BLD_to_param(build.get()));
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> maker(EVP_PKEY_CTX_new_from_name(context, "RSA", nullptr));
    EVP_PKEY* key = nullptr;
    if (!params || !maker || EVP_PKEY_fromdata_init(maker.get()) != 1
        || EVP_PKEY_fromdata(maker.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
        return nullptr;
    return std::unique_ptr<EVP_PKEY, PkeyFree>(key);
}

// The raw public operation on a k-byte block below the modulus.
SecureBuffer rawPublic(OSSL_LIB_CTX* context, const BIGNUM* n, const SecureBuffer& block) {
    auto key = publicKey(context, n);
    if (!key) return {};
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> encrypt(EVP_PKEY_CTX_new_from_pkey(context, key.get(), nullptr));
    if (!encrypt || EVP_PKEY_encrypt_init(encrypt.get()) != 1
        || EVP_PKEY_CTX_set_rsa_padding(encrypt.get(), RSA_NO_PADDING) != 1)
        return {};
    // With RSA_NO_PADDING the input must be exactly the modulus length, and so is the output. Any
    // other written count is treated as failure.
    SecureBuffer result(block.size());
    size_t written = result.size();
    if (result.isNull()
        || EVP_PKEY_encrypt(encrypt.get(), result.data(), &written, block.data(), block.size()) != 1
        || written != block.size())
        return {};
    return result;
}
}

size_t modulusByteLength(const char* modulusHex) {
    Bn n = modulusFromHex(modulusHex);
    // BN_num_bytes rounds the bit count up: "0100" is 256, which takes nine bits, so k = 2.
    return n ? size_t(BN_num_bytes(n.get())) : 0;
}

SecureBuffer rsaPublicHex(const char* modulusHex, const char* messageHex) {
    const CryptoLibrary* library = CryptoLibrary::instance();
    Bn n = modulusFromHex(modulusHex);
    Bn m = numberFromHex(messageHex);
    if (!library || !n || !m) return {};
    // A message at or above the modulus would silently come out reduced.
    if (BN_cmp(m.get(), n.get()) >= 0) return {};
    SecureBuffer block(size_t(BN_num_bytes(n.get())));
    // BN_bn2binpad writes the message big-endian with leading zeros to fill all k bytes, as the
    // unpadded operation requires.
    if (block.isNull() || BN_bn2binpad(m.get(), block.data(), int(block.size())) < 0) return {};
    SecureBuffer result = rawPublic(library->context(), n.get(), block);
    if (result.isNull()) return result;
    return hexEncode(result.bytes());
}

} // namespace kb
