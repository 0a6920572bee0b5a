#pragma once
#include <cstddef>
#include "SecureBuffer.h"

namespace kb {

// The byte length k of an RSA modulus given as hexadecimal text: its
// significant bits rounded up to whole bytes. 0 when the text is absent, not
// hexadecimal or zero.
size_t modulusByteLength(const char* modulusHex);

// message^65537 mod modulus as upper-case hexadecimal text of exactly 2k digits.
// Null when an input is absent or not hexadecimal, when the message is not
// below the modulus, when the key is unusable, or on allocation failure.
SecureBuffer rsaPublicHex(const char* modulusHex, const char* messageHex);

} // namespace kb
