#pragma once
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace sd {

// The wallet service's own RSA key and the opening of the password envelopes sealed for it.
//
// Envelope (Base64): "%08d" of 12 + k; the key blob 01 02 00 00, 01 68 00 00, 00 A4 00 00
// and the k-byte RSA (PKCS#1 v1.5) cipher of a 16-byte RC4 key, least significant byte
// first; "%08d" of n; n bytes of RC4 cipher text after 512 discarded keystream bytes. The
// plain text is a grade letter (E, W, M or S), the time string, ":" and the password.
class WalletPasswordOpener {
public:
    WalletPasswordOpener(); // generates a 1024-bit key
    ~WalletPasswordOpener();

    // The public modulus as upper-case hexadecimal text (what querydata publishes).
    QString modulusHex() const;

    struct Opened {
        QChar grade;
        QString timeString;
        QByteArray password; // Latin-1 bytes as sealed
    };
    // Nothing when the text is not such an envelope for this key.
    std::optional<Opened> open(const QString& base64) const;

private:
    struct Key;
    std::unique_ptr<Key> key_;
};

} // namespace sd
