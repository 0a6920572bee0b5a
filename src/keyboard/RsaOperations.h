#pragma once
#include <cstddef>
#include <cstdint>
#include "ResultCode.h"
#include "SecureBuffer.h"

namespace kb {

// RSA encryption with exponent 65537 under a modulus given as hexadecimal text;
// k is the modulus byte length. Each returns a ResultCode and, on success only,
// leaves its result in `out`. Every intermediate is wiped.

// PKCS#1 v1.5 type 2 around the data; 2k upper-case hex digits.
ResultCode rsaEncryptPkcs1Hex(const char* modulus, const uint8_t* data, size_t length, SecureBuffer* out);
// The same result as k bytes.
ResultCode rsaEncryptPkcs1Bytes(const char* modulus, const uint8_t* data, size_t length, SecureBuffer* out);
// The same k bytes as Base64.
ResultCode rsaEncryptPkcs1Base64(const char* modulus, const uint8_t* data, size_t length, SecureBuffer* out);
// The length-prefixed padding around the data; 2k upper-case hex digits.
ResultCode rsaEncryptLenpadHex(const char* modulus, const uint8_t* data, size_t length, SecureBuffer* out);
// The same k bytes as Base64.
ResultCode rsaEncryptLenpadBase64(const char* modulus, const uint8_t* data, size_t length, SecureBuffer* out);

} // namespace kb
