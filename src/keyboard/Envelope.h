#pragma once
#include <cstddef>
#include "ResultCode.h"
#include "SecureBuffer.h"

namespace kb {

// Keystream bytes discarded before the plaintext is enciphered.
constexpr size_t kDropDefault = 512;
constexpr size_t kDropLong = 625;
constexpr size_t kDropLongest = 768;

// The plaintext the envelope carries: lead character, timestamp, ":", inner
// value. Null when an input is absent or the allocation fails.
SecureBuffer formPlaintext(const char* timestamp, char lead, const char* inner);

// Seals the plaintext for the holder of the modulus' private key: a one-time
// 16-byte RC4 key enciphers the plaintext after `drop` discarded keystream
// bytes, and travels RSA-encrypted (PKCS#1 v1.5, least significant byte first)
// in a CryptoAPI simple key blob. `out` receives the Base64 text of
//   "%08d" 12+k | 01 02 00 00 | 01 68 00 00 | 00 A4 00 00 | wrapped key (k) |
//   "%08d" n | RC4 ciphertext (n).
ResultCode sealEnvelope(size_t drop, const char* modulus, const char* plaintext, SecureBuffer* out);

} // namespace kb
