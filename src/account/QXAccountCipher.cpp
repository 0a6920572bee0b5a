/*
 * Wraps QXCipher with the account key. cipherText enciphers the text and turns the bytes into
 * Base64, passing on nothing when encryption fails. plainBytes hands the Base64 text to the
 * decryption unchanged.
 */
#include "QXAccountCipher.h"
#include "QXCipher.h"

std::optional<QString> QXAccountCipher::cipherText(const QString& plain) {
    const auto bytes = QXCipher::EncryptWithKey(QXCipher::accountKey(), plain);
    if (!bytes) return std::nullopt;
    return QString::fromLatin1(bytes->toBase64());
}

std::optional<QByteArray> QXAccountCipher::plainBytes(const QByteArray& base64Text) {
    return QXCipher::DecryptDataWithKey(QXCipher::accountKey(), base64Text);
}
