/*
 * Turns a plain password or PIN into the text a server expects. Each request follows the scheme
 * that EncryptionScheme::forType returns for its type. The inputs and keys are checked, then
 * compute() produces a value: the text itself, an RSA result, a digest, a salted value or a PIN
 * chain. For envelope schemes, seal() joins the grade letter, the timestamp and the value and
 * encrypts them under the application key. PIN-block requests build the block first and then reuse
 * the same key check and seal.
 */
#include "PasswordEncryption.h"
#include <cstring>
#include "EncryptionScheme.h"
#include "Envelope.h"
#include "KeyChain.h"
#include "PasswordGrade.h"
#include "PinBlock.h"
#include "RsaOperations.h"
#include "SchemeValues.h"

namespace kb {

namespace {
using Scheme = EncryptionScheme;

// When both keys are missing this reports kBothModuliMissing, ahead of either single-key code.
ResultCode checkKeys(Scheme::Keys needed, const PlatformKeys& keys) {
    const bool app = keys.application != nullptr;
    const bool enc = keys.encryption != nullptr;
    switch (needed) {
    case Scheme::Keys::None: return kNoError;
    case Scheme::Keys::Application: return app ? kNoError : kApplicationModulusMissing;
    case Scheme::Keys::Encryption: return enc ? kNoError : kEncryptionModulusMissing;
    case Scheme::Keys::Both:
        if (!app && !enc) return kBothModuliMissing;
        if (!app) return kApplicationModulusMissing;
        return enc ? kNoError : kEncryptionModulusMissing;
    }
    return kNoError;
}

std::span<const uint8_t> bytesOf(const char* text) {
    return {reinterpret_cast<const uint8_t*>(text), std::strlen(text)};
}

// The value a scheme computes, and the text whose grade leads the plaintext.
struct Computed {
    SecureBuffer value;
    SecureBuffer graded; // null: the password itself
};

// The grade is taken of the password part parsed out of the salted text, not of the whole text.
// SaltedRsa adds an RSA step over the salted value; SaltedPlain returns the salted value as it is.
ResultCode computeSalted(const Scheme& s, const char* modulus, const char* text, Computed* out) {
    SaltedText parsed;
    if (ResultCode code = parseSaltedText(text, &parsed); code != kNoError) return code;
    SecureBuffer v;
    if (ResultCode code = saltedValue(parsed, &v); code != kNoError) return code;
    if (s.value == Scheme::Value::SaltedRsa) {
        if (ResultCode code = rsaValue(s.rsa, modulus, v.bytes(), &out->value); code != kNoError) return code;
    } else {
        out->value = std::move(v);
    }
    out->graded = std::move(parsed.password);
    return kNoError;
}

// The PIN parsed from the key-chain text is what gets graded.
ResultCode computeKeyChain(const char* modulus, const char* text, Computed* out) {
    KeyChainText parsed;
    if (ResultCode code = parseKeyChainText(text, &parsed); code != kNoError) return code;
    if (ResultCode code = deriveAndEncryptPin(modulus, parsed.runTimeMaster, parsed.workingKey1.c_str(),
                                              parsed.workingKey2.c_str(), parsed.pin.c_str(), &out->value);
        code != kNoError)
        return code;
    out->graded = std::move(parsed.pin);
    return kNoError;
}

ResultCode compute(const Scheme& s, const char* modulus, const char* text, const char* timestamp, Computed* out) {
    using Value = Scheme::Value;
    switch (s.value) {
    case Value::Password:
    // Both copy the text unchanged; Bare differs only later, in seal().
    case Value::Bare:
        out->value = SecureBuffer::fromText(text);
        return out->value.isNull() ? kAllocationFailed : kNoError;
    case Value::RsaOfPassword: return rsaValue(s.rsa, modulus, bytesOf(text), &out->value);
    case Value::RsaOfComposite: {
        // The timestamp and the text are joined into one buffer before encryption, so a missing
        // timestamp would fail here; encryptPasswordByType rejects that earlier.
        SecureBuffer composite = compositeText(timestamp, text);
        if (composite.isNull()) return kAllocationFailed;
        return rsaValue(s.rsa, modulus, composite.bytes(), &out->value);
    }
    case Value::Digest: return digestValue(modulus, text, &out->value);
    case Value::PrefixedLength: return prefixedLengthValue(modulus, text, &out->value);
    case Value::Pin: return pinValue(modulus, text, &out->value);
    case Value::SaltedRsa:
    case Value::SaltedPlain: return computeSalted(s, modulus, text, out);
    case Value::KeyChain: return computeKeyChain(modulus, text, out);
    }
    // Reached only for a value outside the enumerators.
    return kEncryptionFailed;
}

// Lead grade, timestamp, ":" and the value, sealed under the application key.
ResultCode seal(uint32_t type, const Scheme& s, const PlatformKeys& keys, const Computed& computed,
                const char* text, const char* timestamp, SecureBuffer* out) {
    // A Bare scheme seals the value alone, with no grade letter and no timestamp.
    if (s.value == Scheme::Value::Bare) return sealEnvelope(s.drop, keys.application, computed.value.c_str(), out);
    // With no graded text, the grade is taken of the whole input text.
    const char lead = gradePassword(type, computed.graded.isNull() ? text : computed.graded.c_str());
    SecureBuffer plaintext = formPlaintext(timestamp, lead, computed.value.c_str());
    if (plaintext.isNull()) return kAllocationFailed;
    return sealEnvelope(s.drop, keys.application, plaintext.c_str(), out);
}
}

ResultCode encryptPasswordByType(uint32_t type, const PlatformKeys& keys, SecureBuffer* out, const char* text,
                                 const char* timestamp) {
    const Scheme s = Scheme::forType(type);
    if (s.needsTimestamp && !timestamp) return kTimestampMissing;
    if (!text) return kTextMissing;
    if (!out) return kCipheredTextMissing;
    // Types above 93 are rejected before keys are checked. An unknown type at or below 93 may
    // instead report a missing key, because known is tested only after checkKeys.
    if (type > 93) return kUnknownEncryptionType;
    if (ResultCode code = checkKeys(s.keys, keys); code != kNoError) return code;
    if (!s.known) return kUnknownEncryptionType;

    // Envelope values are computed under the encryption key; direct results
    // under the key the type names.
    const char* modulus = s.rsaUnderApplicationKey ? keys.application : keys.encryption;
    Computed computed;
    if (ResultCode code = compute(s, modulus, text, timestamp, &computed); code != kNoError) return code;
    // Non-envelope schemes hand back the computed value as the result.
    if (!s.envelope) {
        *out = std::move(computed.value);
        return kNoError;
    }
    return seal(type, s, keys, computed, text, timestamp, out);
}

ResultCode encryptPinBlockByType(uint32_t type, const PlatformKeys& keys, SecureBuffer* out, const char* pin,
                                 const char* timestamp, const char* pan) {
    // Only types 10, 50 and 21 are accepted. Types 10 and 50 need a timestamp and both keys; type
    // 21 needs only the encryption key.
    const bool sealed = type == 10 || type == 50;
    if (sealed && !timestamp) return kTimestampMissing;
    if (!pin) return kTextMissing;
    if (!out) return kCipheredTextMissing;
    if (!sealed && type != 21) return kUnknownEncryptionType;

    const Scheme::Keys needed = sealed ? Scheme::Keys::Both : Scheme::Keys::Encryption;
    if (ResultCode code = checkKeys(needed, keys); code != kNoError) return code;
    SecureArray<kPinBlockLength> block;
    if (!buildPinBlock(pin, pan, block)) return kPinBlockFailed;
    // Type 21 returns the RSA-encrypted block as Base64, with no envelope.
    if (!sealed) return rsaEncryptPkcs1Base64(keys.encryption, block.data(), block.size(), out);

    Computed computed;
    // Sealed types encrypt the block as hex. Because computed.graded stays null, seal() grades the
    // PIN itself.
    if (ResultCode code = rsaEncryptPkcs1Hex(keys.encryption, block.data(), block.size(), &computed.value);
        code != kNoError)
        return code;
    return seal(type, Scheme::forType(type), keys, computed, pin, timestamp, out);
}

} // namespace kb
