/*
 * Handles the key-chain value. parseKeyChainText splits the text into the master-key choice, two
 * 32-digit wrapped working keys and a PIN. deriveAndEncryptPin takes those fields, unwraps the
 * keys down the chain from the deployment master key, enciphers the PIN block and RSA-encrypts it.
 * Every intermediate key lives in a SecureBuffer or SecureArray, and each failing step returns its
 * own result code before the next one runs.
 */
#include "KeyChain.h"
#include <string_view>
#include "DeploymentKeys.h"
#include "Des.h"
#include "Encoding.h"
#include "PinBlock.h"
#include "RsaOperations.h"
#include "SchemeValues.h"
#include "SecureArray.h"

namespace kb {

namespace {
constexpr size_t kWorkingKeyDigits = 32;
constexpr size_t kTripleDesKey = 16;
constexpr size_t kMaxPin = 12;

// Decodes a 32-digit two-key triple-DES key.
bool decodeKey(const char* hex, SecureBuffer* key) {
    return hexDecode(hex, key) && key->size() == kTripleDesKey;
}

// Deciphers a wrapped 16-byte key under `key` and gives the result odd parity.
bool unwrapKey(const uint8_t* key, const SecureBuffer& wrapped, SecureArray<kTripleDesKey>& plain) {
    DesContext cipher = des3SetTwoKeyDec(key);
    // The 16 wrapped bytes are two ECB blocks, deciphered one after the other under the same
    // context.
    if (!des3Ecb(cipher, wrapped.data(), plain.data()) || !des3Ecb(cipher, wrapped.data() + 8, plain.data() + 8))
        return false;
    desSetOddParity(plain.data(), plain.size());
    return true;
}
}

ResultCode parseKeyChainText(const char* text, KeyChainText* parsed) {
    const std::string_view all(text);
    constexpr auto npos = std::string_view::npos;
    // kTextSeparator may be longer than one character, so every offset below adds its size.
    const size_t sep = kTextSeparator.size();
    // Each separator is the first one after the field before it.
    if (all.find(kTextSeparator) != 1) return kTextFormatWrong;
    const size_t key1 = 1 + sep;
    // With a one-character separator, working key 1 starts at 2, its separator sits at 34, working
    // key 2 starts at 35 and the PIN starts at 68.
    if (all.find(kTextSeparator, key1) != key1 + kWorkingKeyDigits) return kTextFormatWrong;
    const size_t key2 = key1 + kWorkingKeyDigits + sep;
    if (all.find(kTextSeparator, key2) != key2 + kWorkingKeyDigits) return kTextFormatWrong;
    const size_t pin = key2 + kWorkingKeyDigits + sep;
    // The PIN is whatever follows the third separator. It may be empty and may hold at most 12
    // characters; any later separator is rejected.
    if (all.size() - pin > kMaxPin || all.find(kTextSeparator, pin) != npos) return kTextFormatWrong;
    KeyChainText result;
    // Any first character other than '0' selects the run-time master key.
    result.runTimeMaster = all[0] != '0';
    result.workingKey1 = SecureBuffer::copyOf(text + key1, kWorkingKeyDigits);
    result.workingKey2 = SecureBuffer::copyOf(text + key2, kWorkingKeyDigits);
    result.pin = SecureBuffer::copyOf(text + pin, all.size() - pin);
    if (result.workingKey1.isNull() || result.workingKey2.isNull() || result.pin.isNull()) return kAllocationFailed;
    *parsed = std::move(result);
    return kNoError;
}

ResultCode deriveAndEncryptPin(const char* encryptionKey, bool runTimeMaster, const char* workingKey1,
                               const char* workingKey2, const char* pin, SecureBuffer* out) {
    SecureBuffer masterHex = DeploymentKeys::masterKey(runTimeMaster);
    SecureBuffer master, wrapped1, wrapped2;
    // A missing or malformed master key and a malformed working key 1 both report
    // kHexDecodingFailed.
    if (masterHex.isNull() || !decodeKey(masterHex.c_str(), &master) || !decodeKey(workingKey1, &wrapped1))
        return kHexDecodingFailed;
    // The master key gets odd parity before use, as each unwrapped key does after it.
    desSetOddParity(master.data(), master.size());
    SecureArray<kTripleDesKey> key1, key2;
    if (!unwrapKey(master.data(), wrapped1, key1)) return kEncryptionFailed;
    if (!decodeKey(workingKey2, &wrapped2)) return kHexDecodingFailed;
    // Working key 2 is unwrapped under the already unwrapped working key 1, not under the master
    // key.
    if (!unwrapKey(key1.data(), wrapped2, key2)) return kEncryptionFailed;

    SecureArray<kPinBlockLength> block, enciphered;
    if (!buildPinBlock(pin, nullptr, block)) return kPinBlockFailed;
    DesContext cipher = des3SetTwoKeyEnc(key2.data());
    if (!des3Ecb(cipher, block.data(), enciphered.data())) return kEncryptionFailed;
    // The RSA step's result code, including any failure, is returned to the caller unchanged.
    return rsaEncryptPkcs1Hex(encryptionKey, enciphered.data(), enciphered.size(), out);
}

} // namespace kb
