#include "ServiceCipher.h"
#include <QCryptographicHash>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <memory>

namespace sd {

namespace {

std::optional<QByteArray> runDes(bool encrypt, const QByteArray& key, const QByteArray& iv, const QByteArray& in) {
    if (key.size() < 8 || iv.size() != 8) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    // Single DES lives in OpenSSL 3's legacy provider; loading one provider by hand stops
    // the default one from loading by itself, so both are loaded, once.
    static const bool providers = OSSL_PROVIDER_load(nullptr, "legacy") && OSSL_PROVIDER_load(nullptr, "default");
    Q_UNUSED(providers);
    EVP_CIPHER* fetched = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
    if (!fetched) return std::nullopt;
    const EVP_CIPHER* cipher = fetched;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
    std::optional<QByteArray> result;
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) == 1) {
        QByteArray out(in.size() + 16, Qt::Uninitialized);
        int n1 = 0, n2 = 0;
        auto* o = reinterpret_cast<unsigned char*>(out.data());
        if (EVP_CipherUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(in.constData()), int(in.size())) == 1
            && EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) == 1) {
            out.resize(n1 + n2);
            result = out;
        }
    }
    EVP_CIPHER_free(fetched);
    return result;
}

QByteArray keyBytes(const QString& keyBase64) { return QByteArray::fromBase64(keyBase64.toUtf8()).left(8); }

} // namespace

std::optional<QByteArray> ServiceCipher::desEncrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain) {
    return runDes(true, key, iv, plain);
}

std::optional<QByteArray> ServiceCipher::desDecrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& cipher) {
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
    const auto decoded = QByteArray::fromBase64Encoding(base64Text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return desDecrypt(keyBytes(keyBase64), iv, *decoded);
}

QString ServiceCipher::md5Hex(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

} // namespace sd
