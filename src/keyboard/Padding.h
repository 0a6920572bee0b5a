#pragma once
#include <cstddef>
#include <cstdint>
#include "SecureBuffer.h"

namespace kb {

// PKCS#1 v1.5 encryption block (type 2) of k bytes: 00 02, k - length - 3
// non-zero random bytes, 00, the data. Null when the data is absent or empty,
// when k < length + 11, or on random or allocation failure.
SecureBuffer padPkcs1Type2(size_t k, const uint8_t* data, size_t length);

// The kit's length-prefixed block of k bytes: the data length as two ASCII
// digits, the data, then non-zero random bytes. Null when the data is absent or
// empty, longer than k - 2 or 99 bytes, or on random or allocation failure.
SecureBuffer padLenpad(size_t k, const uint8_t* data, size_t length);

} // namespace kb
