/*
 * Builds the RSA encryption entry points in two steps: pad the data to the modulus byte length k,
 * then raise the padded block to the public exponent through rsaPublicHex, which works on hex
 * text. The byte and Base64 variants take that hex result and convert it. They pass an earlier
 * failure code through unchanged, so each chain stops at its first error.
 */
#include "RsaOperations.h"
#include "Encoding.h"
#include "Padding.h"
#include "RsaPublic.h"

namespace kb {

namespace {
using PadFunction = SecureBuffer (*)(size_t, const uint8_t*, size_t);

// Encrypts a block already padded to k bytes; 2k upper-case hex digits.
ResultCode encryptBlockHex(const char* modulus, const SecureBuffer& block, SecureBuffer* out) {
    // The block goes to rsaPublicHex as hex text and comes back as 2k hex digits.
    SecureBuffer blockHex = hexEncode(block.bytes());
    if (blockHex.isNull()) return kHexEncodingFailed;
    SecureBuffer result = rsaPublicHex(modulus, blockHex.c_str());
    if (result.isNull()) return kEncryptionFailed;
    *out = std::move(result);
    return kNoError;
}

ResultCode padAndEncryptHex(PadFunction pad, ResultCode padFailure, const char* modulus, const uint8_t* data,
                            size_t length, SecureBuffer* out) {
    // A modulus with stray characters cannot encrypt anything. An empty or zero
    // one has no room for a block, which the padding reports.
    if (modulus && *modulus && !isHexText(modulus)) return kEncryptionFailed;
    // k is 0 for an absent, non-hex or zero modulus. The pad function then cannot fit a block and
    // returns null, which is reported as padFailure.
    const size_t k = modulusByteLength(modulus);
    SecureBuffer block = pad(k, data, length);
    if (block.isNull()) return padFailure;
    return encryptBlockHex(modulus, block, out);
}

// Takes the code of the previous step so callers can chain it directly; the hex is decoded only
// when that code is kNoError.
ResultCode hexToBytes(ResultCode code, SecureBuffer& hex, SecureBuffer* out) {
    if (code != kNoError) return code;
    SecureBuffer bytes;
    if (!hexDecode(hex.c_str(), &bytes)) return kHexDecodingFailed;
    *out = std::move(bytes);
    return kNoError;
}

ResultCode hexToBase64(ResultCode code, SecureBuffer& hex, SecureBuffer* out) {
    SecureBuffer bytes;
    code = hexToBytes(code, hex, &bytes);
    if (code != kNoError) return code;
    // For a 1024-bit modulus, 256 hex digits become 128 bytes and then 172 Base64 characters.
    SecureBuffer text = base64Encode(bytes.bytes());
    if (text.isNull()) return kBase64EncodingFailed;
    *out = std::move(text);
    return kNoError;
}
}

ResultCode rsaEncryptPkcs1Hex(const char* modulus, const uint8_t* data, size_t length, SecureBuffer* out) {
    return padAndEncryptHex(padPkcs1Type2, kPkcs1PaddingFailed, modulus, data, length, out);
}

ResultCode rsaEncryptPkcs1Bytes(const char* modulus, const uint8_t* data, size_t length, SecureBuffer* out) {
    SecureBuffer hex;
    return hexToBytes(rsaEncryptPkcs1Hex(modulus, data, length, &hex), hex, out);
}

ResultCode rsaEncryptPkcs1Base64(const char* modulus, const uint8_t* data, size_t length, SecureBuffer* out) {
    SecureBuffer hex;
    return hexToBase64(rsaEncryptPkcs1Hex(modulus, data, length, &hex), hex, out);
}

ResultCode rsaEncryptLenpadHex(const char* modulus, const uint8_t* data, size_t length, SecureBuffer* out) {
    return padAndEncryptHex(padLenpad, kLenpadPaddingFailed, modulus, data, length, out);
}

ResultCode rsaEncryptLenpadBase64(const char* modulus, const uint8_t* data, size_t length, SecureBuffer* out) {
    SecureBuffer hex;
    return hexToBase64(rsaEncryptLenpadHex(modulus, data, length, &hex), hex, out);
}

} // namespace kb
