/*
 * Computes the values of several password schemes. These are a length-prefixed composite text, RSA
 * over a password digest, RSA over a length-prefixed message, a PIN block enciphered with a fresh
 * triple-DES key whose key record is RSA-wrapped, and a double MD5 over a salted password. Each
 * value function returns a ResultCode and moves its result into out only on success, leaving out
 * untouched otherwise. Intermediates live in SecureBuffer and SecureArray, so they are wiped as
 * they go out of scope.
 */
#include "SchemeValues.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "Des.h"
#include "Digest.h"
#include "Encoding.h"
#include "RandomSource.h"
#include "RsaOperations.h"
#include "SecureArray.h"

namespace kb {

namespace {
bool appendDecimal(SecureBuffer& text, size_t value) {
    char digits[24];
    // %02zu gives at least two digits: 5 becomes "05" and 123 stays "123".
    const int written = std::snprintf(digits, sizeof digits, "%02zu", value);
    return written > 0 && text.append(digits, size_t(written));
}

// The text must be non-null; its bytes are taken without the NUL.
std::span<const uint8_t> textBytes(const char* text) {
    return {reinterpret_cast<const uint8_t*>(text), std::strlen(text)};
}

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ResultCode md5LowerHex(std::span<const uint8_t> bytes, SecureBuffer* out) {
    SecureArray<kMd5Length> digest;
    if (!md5(bytes, digest)) return kEncryptionFailed;
    SecureBuffer hex = hexEncode(digest.bytes(), HexCase::Lower);
    if (hex.isNull()) return kHexEncodingFailed;
    *out = std::move(hex);
    return kNoError;
}
}

SecureBuffer compositeText(const char* timestamp, const char* password) {
    // Starts as an empty non-null buffer, since append refuses a null one. A timestamp "1700" and
    // password "abc" give "04170003abc".
    SecureBuffer text(0);
    if (appendDecimal(text, std::strlen(timestamp)) && text.append(timestamp)
        && appendDecimal(text, std::strlen(password)) && text.append(password))
        return text;
    return {};
}

ResultCode rsaValue(EncryptionScheme::Rsa rsa, const char* modulus, std::span<const uint8_t> data, SecureBuffer* out) {
    using Rsa = EncryptionScheme::Rsa;
    switch (rsa) {
    case Rsa::Pkcs1Hex: return rsaEncryptPkcs1Hex(modulus, data.data(), data.size(), out);
    case Rsa::Pkcs1Base64: return rsaEncryptPkcs1Base64(modulus, data.data(), data.size(), out);
    case Rsa::LenpadHex: return rsaEncryptLenpadHex(modulus, data.data(), data.size(), out);
    case Rsa::LenpadBase64: return rsaEncryptLenpadBase64(modulus, data.data(), data.size(), out);
    }
    // Reached only for a value outside the four enumerators.
    return kEncryptionFailed;
}

ResultCode digestValue(const char* modulus, const char* password, SecureBuffer* out) {
    SecureArray<kSha1Length> digest;
    if (!sha1(textBytes(password), digest)) return kEncryptionFailed;
    SecureBuffer digestHex = hexEncode(digest.bytes());
    if (digestHex.isNull()) return kHexEncodingFailed;
    SecureBuffer wrapped;
    if (ResultCode code = rsaEncryptPkcs1Bytes(modulus, digestHex.data(), digestHex.size(), &wrapped); code != kNoError)
        return code;
    // The k encrypted bytes are reversed end to end before hex encoding. For a 1024-bit modulus
    // the value is 256 digits plus "0001", 260 characters in all.
    std::reverse(wrapped.data(), wrapped.data() + wrapped.size());
    SecureBuffer value = hexEncode(wrapped.bytes());
    if (value.isNull()) return kHexEncodingFailed;
    if (!value.append("0001")) return kAllocationFailed;
    *out = std::move(value);
    return kNoError;
}

ResultCode prefixedLengthValue(const char* modulus, const char* password, SecureBuffer* out) {
    SecureBuffer message(0);
    // The password "abc" gives the message "01103abc".
    if (!message.append("011") || !appendDecimal(message, std::strlen(password)) || !message.append(password))
        return kAllocationFailed;
    SecureBuffer wrapped;
    if (ResultCode code = rsaEncryptPkcs1Bytes(modulus, message.data(), message.size(), &wrapped); code != kNoError)
        return code;
    SecureBuffer value = hexEncode(wrapped.bytes());
    if (value.isNull()) return kHexEncodingFailed;
    *out = std::move(value);
    return kNoError;
}

ResultCode pinValue(const char* modulus, const char* password, SecureBuffer* out) {
    const std::string_view pin(password);
    if (pin.size() > 12 || !allDigits(pin)) return kTextMissing;
    SecureBuffer fieldHex = SecureBuffer::fromText(password);
    while (!fieldHex.isNull() && fieldHex.size() < 16) fieldHex.append('F');
    SecureBuffer field;
    if (fieldHex.isNull()) return kAllocationFailed;
    if (!hexDecode(fieldHex.c_str(), &field)) return kHexDecodingFailed;

    SecureArray<16> sessionKey;
    if (!randomBytes(sessionKey.data(), sessionKey.size())) return kRandomFailed;
    // Parity is set before the key is used and before it is copied into the record, so both see
    // the same bytes.
    desSetOddParity(sessionKey.data(), sessionKey.size());
    DesContext cipher = des3SetTwoKeyEnc(sessionKey.data());
    SecureArray<kDesBlock> enciphered;
    if (!des3Ecb(cipher, field.data(), enciphered.data())) return kEncryptionFailed;
    SecureBuffer value = hexEncode(enciphered.bytes());
    if (value.isNull()) return kHexEncodingFailed;

    SecureArray<30> record;
    // 0x1C = 28 is the length of the two inner OCTET STRINGs, 2 + 16 key bytes and 2 + 8 filler
    // bytes, giving a 30-byte record.
    const uint8_t head[4] = {0x30, 0x1C, 0x04, 0x10};
    const uint8_t middle[2] = {0x04, 0x08};
    std::memcpy(record.data(), head, sizeof head);
    std::memcpy(record.data() + 4, sessionKey.data(), sessionKey.size());
    std::memcpy(record.data() + 20, middle, sizeof middle);
    std::memset(record.data() + 22, 0x99, 8);
    SecureBuffer wrapped;
    if (ResultCode code = rsaEncryptPkcs1Hex(modulus, record.data(), record.size(), &wrapped); code != kNoError)
        return code;
    // The final value is the 16 hex digits of the enciphered PIN followed by the 2k hex digits of
    // the wrapped record.
    if (!value.append(wrapped.view())) return kAllocationFailed;
    *out = std::move(value);
    return kNoError;
}

ResultCode parseSaltedText(const char* text, SaltedText* parsed) {
    const std::string_view all(text);
    const size_t first = all.find(kTextSeparator);
    SaltedText result;
    if (first == std::string_view::npos) {
        result.password = SecureBuffer::fromText(text);
        if (result.password.isNull()) return kAllocationFailed;
        *parsed = std::move(result);
        return kNoError;
    }
    // password SEP salt SEP flag: the salt is what follows the first separator
    // but the last eleven bytes; the flag is the byte after the next separator.
    const size_t tailStart = first + kTextSeparator.size();
    const size_t tailLength = all.size() - tailStart;
    const size_t closing = kTextSeparator.size() + 1;
    // An empty password (separator at 0) or a tail with no room for a salt is rejected. With "pw",
    // separator, "salt", separator, "S", the text is 27 bytes, the tail is 15 and the salt is its
    // first 4.
    if (first == 0 || tailLength <= closing) return kTextFormatWrong;
    // Only the presence of a second separator and the flag after it are checked; the salt's end
    // comes from the fixed closing length.
    const size_t second = all.find(kTextSeparator, tailStart);
    if (second == std::string_view::npos) return kTextFormatWrong;
    const size_t flagAt = second + kTextSeparator.size();
    const char flag = flagAt < all.size() ? all[flagAt] : '\0';
    if (flag != 'S' && flag != 'F') return kTextFormatWrong;
    result.password = SecureBuffer::copyOf(text, first);
    result.salt = SecureBuffer::copyOf(text + tailStart, tailLength - closing);
    if (result.password.isNull() || result.salt.isNull()) return kAllocationFailed;
    result.flag = flag;
    result.salted = true;
    *parsed = std::move(result);
    return kNoError;
}

ResultCode saltedValue(const SaltedText& text, SecureBuffer* out) {
    if (!text.salted) {
        SecureBuffer copy = SecureBuffer::copyOf(text.password.bytes());
        if (copy.isNull()) return kAllocationFailed;
        *out = std::move(copy);
        return kNoError;
    }
    SecureBuffer inner;
    // inner becomes the 32-digit MD5 hex of the password with the salt appended, and outer hashes
    // that text again.
    if (ResultCode code = md5LowerHex(text.password.bytes(), &inner); code != kNoError) return code;
    if (!inner.append(text.salt.view())) return kAllocationFailed;
    SecureBuffer outer;
    if (ResultCode code = md5LowerHex(inner.bytes(), &outer); code != kNoError) return code;
    if (text.flag == 'S') {
        // Offset 8 with length 16 keeps the middle half of the 32 digits.
        SecureBuffer middle = SecureBuffer::copyOf(outer.data() + 8, 16);
        if (middle.isNull()) return kAllocationFailed;
        outer = std::move(middle);
    }
    *out = std::move(outer);
    return kNoError;
}

} // namespace kb
