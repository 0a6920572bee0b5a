/*
 * Builds the sealed envelope. formPlaintext joins the lead, timestamp and value. sealEnvelope
 * enciphers that text with a fresh random RC4 key, RSA-wraps the key under the given modulus, lays
 * both out as length-prefixed fields and Base64-encodes the record. Each step returns its own
 * result code, and `out` is assigned only after every step succeeds.
 */
#include "Envelope.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "Encoding.h"
#include "Rc4.h"
#include "RandomSource.h"
#include "RsaOperations.h"
#include "SecureArray.h"

namespace kb {

namespace {
constexpr size_t kSessionKeyLength = 16;
const uint8_t kBlobHeader[12] = {
    0x01, 0x02, 0x00, 0x00, // SIMPLEBLOB, version 2, reserved
    0x01, 0x68, 0x00, 0x00, // CALG_RC4, little-endian
    0x00, 0xA4, 0x00, 0x00, // CALG_RSA_KEYX, little-endian
};

bool appendLength(SecureBuffer& record, size_t value) {
    char digits[24];
    // Lengths are written as at least eight zero-padded decimal digits: 140 becomes "00000140".
    const int written = std::snprintf(digits, sizeof digits, "%08zu", value);
    return written > 0 && record.append(digits, size_t(written));
}

// Enciphers `text` in place after discarding `drop` keystream bytes.
ResultCode encipher(const SecureArray<kSessionKeyLength>& key, size_t drop, SecureBuffer& text) {
    // The scratch bytes are run through RC4 only to consume `drop` keystream bytes before the real
    // text.
    SecureBuffer scratch(drop);
    if (scratch.isNull()) return kAllocationFailed;
    Rc4State state = rc4Setup(key.data(), key.size());
    if (!rc4Crypt(scratch.data(), scratch.size(), state) || !rc4Crypt(text.data(), text.size(), state))
        return kEncryptionFailed;
    return kNoError;
}
}

SecureBuffer formPlaintext(const char* timestamp, char lead, const char* inner) {
    if (!timestamp || !inner) return {};
    SecureBuffer text(0);
    // Example: lead 'P', timestamp "123" and inner "abc" give "P123:abc". Any failed append yields
    // a null buffer.
    if (text.append(lead) && text.append(timestamp) && text.append(':') && text.append(inner)) return text;
    return {};
}

ResultCode sealEnvelope(size_t drop, const char* modulus, const char* plaintext, SecureBuffer* out) {
    if (!out) return kCipheredTextMissing;
    if (!plaintext) return kTextMissing;
    SecureBuffer text = SecureBuffer::fromText(plaintext);
    if (text.isNull()) return kAllocationFailed;
    SecureArray<kSessionKeyLength> key;
    // A new key is drawn on each call, so sealing the same plaintext twice gives different output.
    if (!randomBytes(key.data(), key.size())) return kRandomFailed;
    if (ResultCode code = encipher(key, drop, text); code != kNoError) return code;

    SecureBuffer wrapped;
    if (ResultCode code = rsaEncryptPkcs1Bytes(modulus, key.data(), key.size(), &wrapped); code != kNoError)
        return code;
    // Reversing after the RSA step puts the result least significant byte first, the order the key
    // blob carries.
    std::reverse(wrapped.data(), wrapped.data() + wrapped.size());

    SecureBuffer record(0);
    // For a 128-byte wrapped key, the first length field reads "00000140" (12 header bytes plus
    // 128).
    const bool laidOut = appendLength(record, sizeof kBlobHeader + wrapped.size())
                         && record.append(kBlobHeader, sizeof kBlobHeader)
                         && record.append(wrapped.data(), wrapped.size()) && appendLength(record, text.size())
                         && record.append(text.data(), text.size());
    // Any failed append is reported as an allocation failure, and the partial record is discarded.
    if (!laidOut) return kAllocationFailed;
    SecureBuffer encoded = base64Encode(record.bytes());
    if (encoded.isNull()) return kBase64EncodingFailed;
    *out = std::move(encoded);
    return kNoError;
}

} // namespace kb
