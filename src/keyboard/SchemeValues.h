#pragma once
#include <span>
#include <string_view>
#include "EncryptionScheme.h"
#include "ResultCode.h"
#include "SecureBuffer.h"

namespace kb {

// Separates the fields of the structured password texts (salted digest, key chain).
constexpr std::string_view kTextSeparator = "::::::::::";

// "%02d%s%02d%s" of the timestamp's length, the timestamp, the password's length
// and the password, sized to fit; null on allocation failure.
SecureBuffer compositeText(const char* timestamp, const char* password);

// One of the four RSA operations over the data.
ResultCode rsaValue(EncryptionScheme::Rsa rsa, const char* modulus, std::span<const uint8_t> data, SecureBuffer* out);

// RSA over the 40 upper-case hex digits of the password's SHA-1; the k result
// bytes reversed, as hex, followed by "0001".
ResultCode digestValue(const char* modulus, const char* password, SecureBuffer* out);

// RSA over "011", the password length in two digits and the password; hex.
ResultCode prefixedLengthValue(const char* modulus, const char* password, SecureBuffer* out);

// The password as a PIN of at most 12 digits (else kTextMissing), enciphered with
// a fresh two-key triple-DES session key (16 hex digits), followed by RSA over
// the DER record 30 1C 04 10 <key> 04 08 <eight 0x99>.
ResultCode pinValue(const char* modulus, const char* password, SecureBuffer* out);

// A password text that may carry a salt: password, separator, salt, separator,
// "S" or "F". Without a separator the whole text is the password.
struct SaltedText {
    SecureBuffer password;
    SecureBuffer salt;
    char flag = 0;
    bool salted = false;
};
// kTextFormatWrong for a malformed salted text.
ResultCode parseSaltedText(const char* text, SaltedText* parsed);
// MD5 hex (lower case) of the password, then MD5 hex of that followed by the
// salt: all 32 digits for "F", digits 9 to 24 for "S". Without salt, the password.
ResultCode saltedValue(const SaltedText& text, SecureBuffer* out);

} // namespace kb
