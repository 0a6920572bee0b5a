/*
 * Derives an 8-byte single-DES key by interleaving characters of a key text with a seed, and
 * encrypts data under it in ECB mode, returning Base64.
 */
#include "SeededDes.h"
#include "Des.h"
#include "Encoding.h"

namespace kb {

namespace {
// The seed without its last character, fitted to n characters: its last n, or
// "0" characters put in front.
QString fittedSeed(const QString& seed, qsizetype n) {
    const QString s = seed.left(seed.size() - 1);
    if (n < seed.size()) return s.right(n);
    return QString(n - s.size(), QLatin1Char('0')) + s;
}

// Characters at even positions followed by those at odd positions.
QString evenThenOdd(const QString& text) {
    QString even, odd;
    for (qsizetype i = 0; i < text.size(); ++i) (i % 2 ? odd : even).append(text.at(i));
    return even + odd;
}
}

// With keyText "ABCD" and seed "123456", the seed fitted to 4 gives "2345". Reordering gives
// "ACBD" and "2435", and alternating them yields the bytes of "A2C4B3D5". Key texts shorter than
// four characters, or characters above 0xFF, cannot fill the key and fail.
bool SeededDes::deriveKey(const QString& keyText, const QString& seed, SecureArray<8>& key) {
    if (keyText.isEmpty() || seed.isEmpty()) return false;
    const QString k2 = evenThenOdd(keyText);
    const QString s2 = evenThenOdd(fittedSeed(seed, keyText.size()));
    size_t filled = 0;
    for (qsizetype i = 0; i < k2.size() && filled < 8; ++i) {
        for (QChar c : {k2.at(i), s2.at(i)}) {
            if (filled == 8) break;
            if (c.unicode() > 0xFF) return false;
            key[filled++] = uint8_t(c.unicode());
        }
    }
    if (filled < 8) return false;
    desSetOddParity(key.data(), 8);
    return true;
}

SecureBuffer SeededDes::encrypt(const SecureArray<8>& key, std::span<const uint8_t> data) {
    // Pads with 1 to 8 bytes, each equal to the pad count, so data already a multiple of 8 gains a
    // full block of 0x08. cipher is sized to match.
    const size_t pad = kDesBlock - data.size() % kDesBlock;
    SecureBuffer padded = SecureBuffer::copyOf(data);
    SecureBuffer cipher(data.size() + pad);
    if (padded.isNull() || cipher.isNull()) return {};
    for (size_t i = 0; i < pad; ++i)
        if (!padded.append(char(pad))) return {};
    DesContext des = desSetKeyEnc(key.data());
    if (!des.isValid()) return {};
    for (size_t at = 0; at < padded.size(); at += kDesBlock)
        if (!desEcb(des, padded.data() + at, cipher.data() + at)) return {};
    return base64Encode(cipher.bytes());
}

} // namespace kb
