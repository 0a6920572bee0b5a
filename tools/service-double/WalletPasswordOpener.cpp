/*
 * Holds a freshly generated RSA key pair behind a private Key struct that frees it, publishes its
 * modulus as hex, and opens password envelopes. Opening runs in strict order: Base64 decode,
 * length and header checks, byte-reversal and RSA decryption of the wrapped RC4 key, and RC4
 * decryption of the payload. The payload is then split into grade, time string and password.
 */
#include "WalletPasswordOpener.h"
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <algorithm>

namespace sd {

// Keeps OpenSSL types out of the header; pkey stays null if key generation failed, and both public
// methods check for that.
struct WalletPasswordOpener::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

namespace {
// Keystream bytes thrown away before the cipher text is decrypted, as the envelope format
// requires.
constexpr int kDrop = 512;
constexpr int kRc4KeyLength = 16;

// RC4 keystream over `data` in place, after discarding `drop` bytes.
void rc4(const QByteArray& key, QByteArray& data, int drop) {
    unsigned char s[256];
    for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        // Key scheduling cycles through the key over 256 positions, so a 16-byte key is used
        // sixteen times over.
        j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) & 0xFF;
        std::swap(s[i], s[j]);
    }
    int i = 0, j = 0;
    auto next = [&] {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        return s[(s[i] + s[j]) & 0xFF];
    };
    for (int k = 0; k < drop; ++k) next();
    for (char& c : data) c = static_cast<char>(static_cast<unsigned char>(c) ^ next());
}

// Reads exactly eight ASCII digits starting at `at`: "00000140" gives 140, while "0000014x" or a
// record too short gives nothing.
std::optional<int> decimalField(const QByteArray& record, int at) {
    if (record.size() < at + 8) return std::nullopt;
    int value = 0;
    for (int k = at; k < at + 8; ++k) {
        if (record[k] < '0' || record[k] > '9') return std::nullopt;
        value = value * 10 + (record[k] - '0');
    }
    return value;
}
} // namespace

WalletPasswordOpener::WalletPasswordOpener() : key_(std::make_unique<Key>()) {
    key_->pkey = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(1024));
}

WalletPasswordOpener::~WalletPasswordOpener() = default;

QString WalletPasswordOpener::modulusHex() const {
    BIGNUM* n = nullptr;
    if (!key_->pkey || !EVP_PKEY_get_bn_param(key_->pkey, OSSL_PKEY_PARAM_RSA_N, &n)) return {};
    char* hex = BN_bn2hex(n);
    const QString text = QString::fromLatin1(hex).toUpper();
    OPENSSL_free(hex);
    BN_free(n);
    return text;
}

std::optional<WalletPasswordOpener::Opened> WalletPasswordOpener::open(const QString& base64) const {
    // Invalid Base64 yields an empty optional rather than a partial decode.
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || !key_->pkey) return std::nullopt;
    const QByteArray& record = *decoded;
    // k is the RSA size in bytes, 128 for the 1024-bit key made in the constructor, so the record
    // is 8 + 12 + k + 8 + n bytes. With k = 128 the first field must read 140, the second field
    // sits at offset 148, and the total must be 156 + n.
    const int k = EVP_PKEY_get_size(key_->pkey);
    const auto blobLength = decimalField(record, 0);
    if (!blobLength || *blobLength != 12 + k) return std::nullopt;
    static const QByteArray kBlobHead = QByteArray::fromHex("0102000001680000" "00a40000");
    if (record.mid(8, 12) != kBlobHead) return std::nullopt;
    const auto n = decimalField(record, 20 + k);
    if (!n || record.size() != 28 + k + *n) return std::nullopt;

    QByteArray wrapped = record.mid(20, k);
    // The key block is sealed least significant byte first, while RSA decryption takes the
    // big-endian form, so it is reversed first.
    std::reverse(wrapped.begin(), wrapped.end());
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key_->pkey, nullptr);
    // The output buffer is k bytes because decryption may write up to the modulus size; keyLength
    // is updated to the real length.
    QByteArray rc4Key(k, '\0');
    size_t keyLength = size_t(k);
    const bool ok = ctx && EVP_PKEY_decrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0 &&
                    EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(rc4Key.data()), &keyLength,
                                     reinterpret_cast<const unsigned char*>(wrapped.constData()), size_t(k)) > 0;
    EVP_PKEY_CTX_free(ctx);
    if (!ok || keyLength != kRc4KeyLength) return std::nullopt;
    rc4Key.truncate(int(keyLength));

    QByteArray plain = record.mid(28 + k, *n);
    rc4(rc4Key, plain, kDrop);
    const int colon = plain.indexOf(':');
    // Needs a grade from "EWMS" and a colon after the first byte. "W123:abc" opens as grade W,
    // time "123" and password "abc"; only the first colon splits, so the password may contain
    // more.
    if (plain.isEmpty() || colon < 1 || !QByteArray("EWMS").contains(plain[0])) return std::nullopt;
    return Opened{QChar(plain[0]), QString::fromLatin1(plain.mid(1, colon - 1)), plain.mid(colon + 1)};
}

} // namespace sd
