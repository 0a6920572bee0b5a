#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace sd {

// The cipher and digest operations the utility's services apply to what they receive
// and send: single DES in CBC mode with PKCS#7 padding, keys given as Base64 text of
// 8 bytes, and MD5 written as 32 lower-case hex digits.
class ServiceCipher {
public:
    // Cipher bytes, or nothing when the key or IV is not 8 bytes.
    static std::optional<QByteArray> desEncrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain);
    // Plain bytes, or nothing on a wrong key, length or padding.
    static std::optional<QByteArray> desDecrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& cipher);

    // With the key as Base64 text (as the deployment strings carry it) and Base64 text
    // on the cipher side, as headers and bodies carry it.
    static std::optional<QByteArray> encryptToBase64(const QString& keyBase64, const QByteArray& iv, const QByteArray& plain);
    static std::optional<QByteArray> decryptBase64(const QString& keyBase64, const QByteArray& iv, const QByteArray& base64Text);

    static QString md5Hex(const QByteArray& data);
};

} // namespace sd
