/*
 * Provides single DES in CBC mode, Base64 wrapping of keys and cipher text, and MD5 hex digests.
 * Every DES call goes through runDes, which takes the cipher from a lazily built DesCbc holder
 * shared by the whole process. The key text is Base64-decoded and cut to its first 8 bytes before
 * use. Any failure along the way (bad sizes, a provider that did not load, bad padding, bad
 * Base64) comes back as an empty optional, never as partial bytes.
 */
#include "ServiceCipher.h"
#include <QCryptographicHash>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <memory>

namespace sd {

namespace {

// Single DES lives in OpenSSL 3's legacy provider: loaded once, in a library context of
// the double's own (the process's default providers stay as they are), and unloaded at exit.
class DesCbc {
public:
    // The cipher is fetched only when both providers loaded. Otherwise cipher_ stays null, and
    // every runDes call returns nothing.
    DesCbc() {
        ctx_ = OSSL_LIB_CTX_new();
        if (!ctx_) return;
        legacy_ = OSSL_PROVIDER_load(ctx_, "legacy");
        default_ = OSSL_PROVIDER_load(ctx_, "default");
        if (legacy_ && default_) cipher_ = EVP_CIPHER_fetch(ctx_, "DES-CBC", nullptr);
    }
    ~DesCbc() {
        EVP_CIPHER_free(cipher_);
        if (default_) OSSL_PROVIDER_unload(default_);
        if (legacy_) OSSL_PROVIDER_unload(legacy_);
        OSSL_LIB_CTX_free(ctx_);
    }
    DesCbc(const DesCbc&) = delete;
    DesCbc& operator=(const DesCbc&) = delete;
    const EVP_CIPHER* cipher() const { return cipher_; }

private:
    OSSL_LIB_CTX* ctx_ = nullptr;
    OSSL_PROVIDER* legacy_ = nullptr;
    OSSL_PROVIDER* default_ = nullptr;
    EVP_CIPHER* cipher_ = nullptr;
};

// A function-local static, so it is built on the first call, once even with concurrent callers,
// and destroyed at process exit.
const EVP_CIPHER* desCbc() {
    static const DesCbc des;
    return des.cipher();
}

std::optional<QByteArray> runDes(bool encrypt, const QByteArray& key, const QByteArray& iv, const QByteArray& in) {
    // DES uses only the first 8 key bytes, so a longer key passes here. The IV must be exactly one
    // 8-byte block.
    if (key.size() < 8 || iv.size() != 8) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const EVP_CIPHER* cipher = desCbc();
    if (!cipher) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
    std::optional<QByteArray> result;
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) == 1) {
        // Update may emit up to in.size()+7 bytes and Final one more 8-byte block, so 16 spare
        // bytes cover both. For example, 13 plain bytes become 16 cipher bytes with EVP's default
        // PKCS padding.
        QByteArray out(in.size() + 16, Qt::Uninitialized);
        int n1 = 0, n2 = 0;
        auto* o = reinterpret_cast<unsigned char*>(out.data());
        // When decrypting, Final fails on bad padding (often the sign of a wrong key), and result
        // then stays empty.
        if (EVP_CipherUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(in.constData()), int(in.size())) == 1
            && EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) == 1) {
            out.resize(n1 + n2);
            result = out;
        }
    }
    return result;
}

// Key text that decodes to fewer than 8 bytes is refused later in runDes.
QByteArray keyBytes(const QString& keyBase64) { return QByteArray::fromBase64(keyBase64.toUtf8()).left(8); }

} // namespace

std::optional<QByteArray> ServiceCipher::desEncrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain) {
    return runDes(true, key, iv, plain);
}

std::optional<QByteArray> ServiceCipher::desDecrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& cipher) {
    // Padded CBC cipher text is always whole blocks, so a length like 15 is refused before OpenSSL
    // sees it.
    if (cipher.isEmpty() || cipher.size() % 8 != 0) return std::nullopt;
    return runDes(false, key, iv, cipher);
}

std::optional<QByteArray> ServiceCipher::encryptToBase64(const QString& keyBase64, const QByteArray& iv,
                                                         const QByteArray& plain) {
    const auto c = desEncrypt(keyBytes(keyBase64), iv, plain);
    if (!c) return std::nullopt;
    return c->toBase64();
}

std::optional<QByteArray> ServiceCipher::decryptBase64(const QString& keyBase64, const QByteArray& iv,
                                                       const QByteArray& base64Text) {
    // Trimming lets a trailing newline through. Abort mode makes any invalid character fail
    // instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(base64Text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return desDecrypt(keyBytes(keyBase64), iv, *decoded);
}

QString ServiceCipher::md5Hex(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

} // namespace sd
