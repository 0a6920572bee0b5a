#pragma once
#include <cstddef>
#include <cstdint>
#include "SecureBuffer.h"

namespace kb {

enum class HexCase { Upper, Lower };

// Two hexadecimal digits per byte, upper-case unless asked otherwise; null on
// allocation failure.
SecureBuffer hexEncode(const uint8_t* bytes, size_t count, HexCase letters = HexCase::Upper);
inline SecureBuffer hexEncode(std::span<const uint8_t> bytes, HexCase letters = HexCase::Upper) {
    return hexEncode(bytes.data(), bytes.size(), letters);
}

// Reads 0-9, a-f, A-F; an odd count of digits reads as if a "0" stood before
// them. False when the text or the output place is absent, when the text holds
// anything but hexadecimal digits, or on allocation failure.
bool hexDecode(const char* text, SecureBuffer* out);
// True when the text is present, non-empty and hexadecimal digits only.
bool isHexText(const char* text);

// Standard Base64 with "=" padding, one unbroken line; null on allocation failure.
SecureBuffer base64Encode(const uint8_t* bytes, size_t count);
inline SecureBuffer base64Encode(std::span<const uint8_t> bytes) { return base64Encode(bytes.data(), bytes.size()); }

} // namespace kb
