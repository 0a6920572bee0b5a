/*
 * Maps a numeric encryption type to an EncryptionScheme that says how its password value is
 * computed: which keys it needs, which value and RSA form it uses, whether the result is sealed in
 * an envelope, and how much keystream the envelope drops. schemeOf fills those fields and forType
 * adds the timestamp flag from a separate switch, so each type's entry lives in two switches.
 */
#include "EncryptionScheme.h"
#include "Envelope.h"

namespace kb {

namespace {
using Scheme = EncryptionScheme;
using Keys = Scheme::Keys;
using Value = Scheme::Value;
using Rsa = Scheme::Rsa;

bool timestampNeeded(uint32_t type) {
    // Types above 93 need no timestamp, just as schemeOf treats them as unknown.
    if (type > 93) return false;
    switch (type) {
    case 3: case 21: case 29: case 30: case 56: case 65: case 69: case 73:
    // Among these, 3, 29, 30, 56 and 73 are direct types and 88 is the Bare one. The direct types
    // 4 and 22 are not listed, so they do need a timestamp; their composite value includes it.
    case 76: case 77: case 78: case 79: case 83: case 88:
        return false;
    default:
        return true;
    }
}

// The defaults give the most common sealed form: PKCS#1 hex and a drop of kDropDefault.
Scheme sealed(Keys keys, Value value, Rsa rsa = Rsa::Pkcs1Hex, size_t drop = kDropDefault) {
    Scheme s;
    s.known = true;
    s.keys = keys;
    s.value = value;
    s.rsa = rsa;
    s.drop = drop;
    return s;
}

Scheme direct(Keys keys, Value value, Rsa rsa) {
    Scheme s = sealed(keys, value, rsa);
    // A direct result skips the envelope. rsaUnderApplicationKey is set only when the key is the
    // application key, which among the direct types here means 56 and 73.
    s.envelope = false;
    s.rsaUnderApplicationKey = keys == Keys::Application;
    return s;
}

Scheme schemeOf(uint32_t type) {
    // An unknown type returns a default scheme with known false and Keys::None.
    if (type > 93) return {};
    switch (type) {
    case 21: case 65: case 69: case 76: case 77: case 78: case 79: case 83:
        return {};
    // Type 1 differs from the default only in its longer drop, kDropLong.
    case 1: return sealed(Keys::Application, Value::Password, Rsa::Pkcs1Hex, kDropLong);
    // Type 88 seals the password alone and drops kDropLongest keystream bytes.
    case 88: return sealed(Keys::Application, Value::Bare, Rsa::Pkcs1Hex, kDropLongest);
    case 10: case 28: case 36: case 40: case 50: case 74: case 82: case 86:
        return sealed(Keys::Both, Value::RsaOfPassword, Rsa::Pkcs1Hex);
    case 2: case 20: case 27: case 81:
        return sealed(Keys::Both, Value::RsaOfPassword, Rsa::LenpadHex);
    case 33: return sealed(Keys::Both, Value::RsaOfPassword, Rsa::LenpadHex, kDropLong);
    case 12: case 42: return sealed(Keys::Both, Value::RsaOfPassword, Rsa::LenpadBase64);
    case 8: case 51: return sealed(Keys::Both, Value::RsaOfComposite, Rsa::Pkcs1Hex);
    case 46: return sealed(Keys::Both, Value::RsaOfComposite, Rsa::Pkcs1Base64);
    case 5: return sealed(Keys::Both, Value::Digest);
    case 19: return sealed(Keys::Both, Value::PrefixedLength);
    case 38: return sealed(Keys::Both, Value::Pin);
    case 47: case 55: return sealed(Keys::Both, Value::SaltedRsa, Rsa::Pkcs1Hex);
    case 48: case 59: return sealed(Keys::Application, Value::SaltedPlain);
    case 68: return sealed(Keys::Both, Value::KeyChain);
    case 3: return direct(Keys::Encryption, Value::RsaOfPassword, Rsa::LenpadBase64);
    case 29: return direct(Keys::Encryption, Value::RsaOfPassword, Rsa::LenpadHex);
    case 30: return direct(Keys::Encryption, Value::RsaOfPassword, Rsa::Pkcs1Hex);
    case 4: return direct(Keys::Encryption, Value::RsaOfComposite, Rsa::Pkcs1Base64);
    case 22: return direct(Keys::Encryption, Value::RsaOfComposite, Rsa::Pkcs1Hex);
    case 56: return direct(Keys::Application, Value::RsaOfPassword, Rsa::Pkcs1Hex);
    case 73: return direct(Keys::Application, Value::RsaOfPassword, Rsa::Pkcs1Base64);
    default:
        // Every other type seals the password itself under the application key.
        return sealed(Keys::Application, Value::Password);
    }
}
}

EncryptionScheme EncryptionScheme::forType(uint32_t type) {
    Scheme s = schemeOf(type);
    // Example: type 5 gives a sealed Digest scheme under both keys with needsTimestamp true, since
    // 5 is not in timestampNeeded's list.
    s.needsTimestamp = timestampNeeded(type);
    return s;
}

} // namespace kb
