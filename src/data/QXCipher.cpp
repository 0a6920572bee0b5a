#include "QXCipher.h"
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <cctype>
#include "QXBlockCipher.h"
#include "Strings.h"

namespace {
const char* kIvKey = "QXCipherIV";
// The account-service key text is its own strings-table key: the built-in value, which a
// deployment's strings table may replace.
const char* kAccountKey = "Tm7pLq2Vx9E=";
constexpr int kBlock = 8;

// Single DES lives in OpenSSL's legacy provider: loaded once, in a library context of our
// own, so the rest of the process keeps the default provider set.
class DesProvider {
public:
    DesProvider() {
        ctx_ = OSSL_LIB_CTX_new();
        if (!ctx_) return;
        legacy_ = OSSL_PROVIDER_load(ctx_, "legacy");
        default_ = OSSL_PROVIDER_load(ctx_, "default");
        if (legacy_ && default_) cipher_ = EVP_CIPHER_fetch(ctx_, "DES-CBC", nullptr);
    }
    ~DesProvider() {
        EVP_CIPHER_free(cipher_);
        if (default_) OSSL_PROVIDER_unload(default_);
        if (legacy_) OSSL_PROVIDER_unload(legacy_);
        OSSL_LIB_CTX_free(ctx_);
    }
    const EVP_CIPHER* cipher() const { return cipher_; }

private:
    OSSL_LIB_CTX* ctx_ = nullptr;
    OSSL_PROVIDER* legacy_ = nullptr;
    OSSL_PROVIDER* default_ = nullptr;
    EVP_CIPHER* cipher_ = nullptr;
};

const EVP_CIPHER* desCbc() {
    static DesProvider provider;
    return provider.cipher();
}

std::optional<QByteArray> strictBase64(const QByteArray& text) {
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return *decoded;
}

std::optional<QByteArray> initialisationVector() {
    const QByteArray hex = pf::Strings::localized(kIvKey).trimmed().toLatin1();
    if (hex.size() != 2 * kBlock) return std::nullopt;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return QByteArray::fromHex(hex);
}

}

std::optional<QByteArray> QXCipher::run(const QString& key, const QByteArray& input, bool encrypt) {
    const auto keyBytes = strictBase64(key.toUtf8());
    const auto iv = initialisationVector();
    if (!keyBytes || !iv) return std::nullopt;
    return QXBlockCipher::run(desCbc(), *keyBytes, *iv, input, encrypt);
}

std::optional<QByteArray> QXCipher::EncryptWithKey(const QString& key, const QString& data) {
    return run(key, data.toUtf8(), true);
}

std::optional<QByteArray> QXCipher::DecryptWithKey(const QString& key, const QByteArray& data) {
    return run(key, data, false);
}

std::optional<QByteArray> QXCipher::DecryptDataWithKey(const QString& key, const QByteArray& data) {
    // Line breaks and blanks (as MIME-style encoders write them) carry no data.
    QByteArray text = data;
    text.removeIf([](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    const auto cipherBytes = strictBase64(text);
    if (!cipherBytes) return std::nullopt;
    return DecryptWithKey(key, *cipherBytes);
}

QString QXCipher::accountKey() {
    return pf::Strings::localized(QLatin1String(kAccountKey));
}
