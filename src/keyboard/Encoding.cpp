/*
 * Converts bytes to hexadecimal text and back, and to Base64, placing every result in a
 * SecureBuffer. The encoders refuse counts whose output length would overflow. The decoder checks
 * every character before it allocates, so a bad digit never leaves partial output in the caller's
 * buffer.
 */
#include "Encoding.h"
#include <climits>
#include <cstring>
#include <openssl/evp.h>

namespace kb {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}

SecureBuffer hexEncode(const uint8_t* bytes, size_t count, HexCase letters) {
    static const char upper[] = "0123456789ABCDEF";
    static const char lower[] = "0123456789abcdef";
    const char* digits = letters == HexCase::Upper ? upper : lower;
    // This keeps 2 * count from overflowing size_t.
    if (count > SIZE_MAX / 2 - 1) return {};
    SecureBuffer text(2 * count);
    if (text.isNull()) return text;
    for (size_t i = 0; i < count; ++i) {
        // The high nibble comes first, so byte 0x3C becomes "3C".
        text[2 * i] = uint8_t(digits[bytes[i] >> 4]);
        text[2 * i + 1] = uint8_t(digits[bytes[i] & 0x0F]);
    }
    return text;
}

bool isHexText(const char* text) {
    // Null text and empty text both count as not hexadecimal.
    if (!text || !*text) return false;
    for (const char* p = text; *p; ++p)
        if (hexValue(*p) < 0) return false;
    return true;
}

bool hexDecode(const char* text, SecureBuffer* out) {
    if (!text || !out) return false;
    const size_t digits = std::strlen(text);
    for (size_t i = 0; i < digits; ++i)
        if (hexValue(text[i]) < 0) return false;
    // Rounding up gives an odd count its extra byte: 3 digits make 2 bytes.
    SecureBuffer bytes((digits + 1) / 2);
    if (bytes.isNull()) return false;
    // With an odd count the first byte takes a single digit as its low nibble.
    size_t digit = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        int high = 0;
        // Example: "ABC" gives 0x0A from the lone first digit, then 0xBC.
        if (i > 0 || digits % 2 == 0) high = hexValue(text[digit++]);
        const int low = hexValue(text[digit++]);
        bytes[i] = uint8_t(high << 4 | low);
    }
    *out = std::move(bytes);
    return true;
}

SecureBuffer base64Encode(const uint8_t* bytes, size_t count) {
    // This keeps the encoded length within int, the length type that EVP_EncodeBlock takes.
    if (count > size_t(INT_MAX) / 4 * 3 - 3) return {};
    SecureBuffer text(4 * ((count + 2) / 3));
    if (text.isNull()) return text;
    // EVP_EncodeBlock writes one unbroken line and its own NUL, which the
    // buffer's spare byte holds.
    const int written = EVP_EncodeBlock(text.data(), bytes, int(count));
    // The returned length excludes the NUL and must match four characters per three-byte group; 5
    // bytes give 8.
    if (written < 0 || size_t(written) != text.size()) return {};
    return text;
}

} // namespace kb
