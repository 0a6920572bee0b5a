#pragma once
#include "ResultCode.h"
#include "SecureBuffer.h"

namespace kb {

// The key-chain text: one character choosing the master key ("0": the fixed
// one), separator, working key 1 (32 hex), separator, working key 2 (32 hex),
// separator, PIN (at most 12 characters, no further separator).
struct KeyChainText {
    bool runTimeMaster = false;
    SecureBuffer workingKey1;
    SecureBuffer workingKey2;
    SecureBuffer pin;
};
// kTextFormatWrong on any deviation.
ResultCode parseKeyChainText(const char* text, KeyChainText* parsed);

// Unwraps working key 1 under the master key and working key 2 under working
// key 1 (two-key triple DES, ECB, odd parity at each step), enciphers the PIN
// block of the PIN (no card number) under working key 2, and RSA-encrypts the
// eight bytes under the encryption key; `out` gets the hex result.
ResultCode deriveAndEncryptPin(const char* encryptionKey, bool runTimeMaster, const char* workingKey1,
                               const char* workingKey2, const char* pin, SecureBuffer* out);

} // namespace kb
