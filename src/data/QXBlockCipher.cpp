/*
 * Runs one OpenSSL cipher pass over a whole message in a context freed on every return, checking
 * lengths first and trimming the output to the bytes written.
 */
#include "QXBlockCipher.h"
#include <openssl/evp.h>
#include <memory>

std::optional<QByteArray> QXBlockCipher::run(const EVP_CIPHER* cipher, const QByteArray& key, const QByteArray& iv,
                                             const QByteArray& input, bool encrypt) {
    if (!cipher || key.size() < EVP_CIPHER_get_key_length(cipher)) return std::nullopt;
    if (!iv.isEmpty() && iv.size() < EVP_CIPHER_get_iv_length(cipher)) return std::nullopt;
    const int block = EVP_CIPHER_get_block_size(cipher);
    // Padded cipher text is whole blocks, at least one; plain input may be empty, since padding
    // still adds a block.
    if (!encrypt && (input.isEmpty() || input.size() % block != 0)) return std::nullopt;

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* v = iv.isEmpty() ? nullptr : reinterpret_cast<const unsigned char*>(iv.constData());
    if (EVP_CipherInit_ex2(ctx.get(), cipher, k, v, encrypt ? 1 : 0, nullptr) != 1) return std::nullopt;

    // Padding adds at most one block, so input plus one block fits.
    QByteArray out(input.size() + block, Qt::Uninitialized);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(input.constData()),
                         int(input.size())) != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), o + written, &last) != 1) return std::nullopt;
    // With 13 plain bytes and 8-byte blocks, update writes 8 and final writes 8, so 16 of the 21
    // bytes stay.
    out.truncate(written + last);
    return out;
}
