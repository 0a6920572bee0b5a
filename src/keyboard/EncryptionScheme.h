#pragma once
#include <cstddef>
#include <cstdint>

namespace kb {

// What one encryption type computes, as the receiving server expects it.
struct EncryptionScheme {
    enum class Keys { None, Application, Encryption, Both };
    // The value computed from the password text.
    enum class Value {
        Password,          // the password itself
        Bare,              // the password alone, without lead, timestamp or colon
        RsaOfPassword,     // an RSA operation over the password
        RsaOfComposite,    // an RSA operation over the length-prefixed timestamp and password
        Digest,            // RSA over the SHA-1 hex of the password, reversed, hex, "0001"
        PrefixedLength,    // RSA over "011", two length digits and the password
        Pin,               // triple-DES PIN field and RSA-wrapped session key
        SaltedRsa,         // RSA over the salted digest (or the password)
        SaltedPlain,       // the salted digest (or the password)
        KeyChain,          // PIN under a key derived through two wrapped working keys
    };
    enum class Rsa { Pkcs1Hex, Pkcs1Base64, LenpadHex, LenpadBase64 };

    bool known = false;         // false for the unassigned types and those above 93
    bool needsTimestamp = false;
    Keys keys = Keys::None;
    bool envelope = true;       // sealed under the application key, or returned as it is
    Value value = Value::Password;
    Rsa rsa = Rsa::Pkcs1Hex;    // for the RSA values
    bool rsaUnderApplicationKey = false; // direct results of types 56 and 73
    size_t drop = 512;

    static EncryptionScheme forType(uint32_t type);
};

} // namespace kb
