#pragma once
#include <QByteArray>
#include <optional>

struct evp_cipher_st;

// One pass of an OpenSSL block cipher with PKCS#7 padding over a whole message: the
// cipher bytes of plain bytes, or the plain bytes of cipher bytes (which must be whole
// blocks, at least one). The key (and the initialisation vector, empty for modes without
// one) must be as long as the cipher reads. Every failure gives nothing.
class QXBlockCipher {
public:
    static std::optional<QByteArray> run(const evp_cipher_st* cipher, const QByteArray& key, const QByteArray& iv,
                                         const QByteArray& input, bool encrypt);
};
