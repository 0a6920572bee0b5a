#pragma once
#include <QString>
#include <span>
#include "SecureArray.h"
#include "SecureBuffer.h"

namespace kb {

// The DES scheme of a secure key text and a seed text: the 8-byte key is woven
// from both (characters at even positions, then odd ones, of the key text and of
// the seed fitted to its length, taken in turns), with odd parity; the data are
// padded to whole blocks (PKCS#5), enciphered block by block (ECB) and returned
// as Base64 text.
class SeededDes {
public:
    // The key from `keyText` (n characters) and `seed`. False when either is
    // missing or empty, when fewer than 8 characters come out of the weave, or
    // when a character lies outside ISO 8859-1.
    static bool deriveKey(const QString& keyText, const QString& seed, SecureArray<8>& key);
    // Base64 of the enciphered, padded data; null on failure.
    static SecureBuffer encrypt(const SecureArray<8>& key, std::span<const uint8_t> data);
};

} // namespace kb
