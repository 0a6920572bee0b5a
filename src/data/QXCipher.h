#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The DES cipher the personal and enterprise services share: single DES, CBC mode,
// PKCS#7 padding, one fixed 8-byte initialisation vector; the key is given as Base64
// text whose first 8 decoded bytes are the DES key. Every failure gives nothing.
//
// Deployment values, read from the strings table (never logged):
//   "QXCipherIV"          the initialisation vector as 16 hexadecimal digits
//   "Tm7pLq2Vx9E="        the account-service key text (12 Base64 characters), looked up
//                         under its own text: without an entry the text itself is the key
//
//   auto bytes = QXCipher::EncryptWithKey(QXCipher::accountKey(), password);
//   if (bytes) header = QString::fromLatin1(bytes->toBase64());
class QXCipher {
public:
    // Cipher bytes (a multiple of 8, at least 8) of the text's UTF-8 bytes.
    static std::optional<QByteArray> EncryptWithKey(const QString& key, const QString& data);
    // Plain bytes of raw cipher bytes.
    static std::optional<QByteArray> DecryptWithKey(const QString& key, const QByteArray& data);
    // Plain bytes of cipher bytes given as Base64 text (as a reply body carries them).
    static std::optional<QByteArray> DecryptDataWithKey(const QString& key, const QByteArray& data);

    // The account-service key text (the built-in text unless the strings table replaces it).
    static QString accountKey();

private:
    static std::optional<QByteArray> run(const QString& key, const QByteArray& input, bool encrypt);
};
