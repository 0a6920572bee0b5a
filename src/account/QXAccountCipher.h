#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The account service's cipher as its requests and replies use it: values enciphered
// with the deployment's account key and carried as standard Base64 text.
class QXAccountCipher {
public:
    // Base64 text of the enciphered UTF-8 bytes; nothing when the text cannot be enciphered
    // (no usable key or IV in the deployment): such a value must not be sent.
    static std::optional<QString> cipherText(const QString& plain);
    // Plain bytes of Base64 cipher text; nothing when it does not decipher.
    static std::optional<QByteArray> plainBytes(const QByteArray& base64Text);
};
