/*
 * Tests the password dispatcher encryptPasswordByType and its envelope helpers. Passwords are
 * sealed with generated RSA keys and opened again through openEnvelope, which uses only the
 * openssl command line. The local encrypt helper calls the dispatcher, checks the result code it
 * expects and returns the sealed text. Other tests check the order in which missing inputs are
 * reported, which moduli and timestamp each type needs, the keystream drop per type, formPlaintext
 * and the error message table.
 */
#include <QSet>
#include <gtest/gtest.h>
#include "EncryptionScheme.h"
#include "Envelope.h"
#include "EnvelopeReader.h"
#include "PasswordEncryption.h"
#include "PasswordGrade.h"
#include "ResultCode.h"
#include "TestBytes.h"

using namespace kb;

namespace {
// A fourteen-digit timestamp; it appears right after the grade letter in the plaintext.
const char* const kTime = "20240101120000";

QByteArray encrypt(uint32_t type, const PlatformKeys& keys, const char* text, const char* timestamp = kTime,
                   ResultCode expected = kNoError) {
    SecureBuffer out;
    EXPECT_EQ(encryptPasswordByType(type, keys, &out, text, timestamp), expected) << "type " << type;
    return QByteArray(out.c_str());
}

// The encryption modulus is left null, so with this key set only types that need just the
// application modulus can succeed.
PlatformKeys appKey(const TestKeyPair& key) { return {key.modulusHex.constData(), nullptr}; }
}

TEST(Envelope, Type92OpensWithTheServersPrivateKey) {
    const TestKeyPair& key = testKey(1024);
    const QByteArray sealed = encrypt(92, appKey(key), "kq7!z2");
    const OpenedEnvelope e = openEnvelope(sealed, key);
    ASSERT_TRUE(e.ok);
    // 8 + 12 + 128 + 8 + 22 bytes for a six-character password and a 14-character time.
    EXPECT_EQ(e.record.size(), 178);
    // The first length field counts the bytes after it: 12 header bytes plus the 128-byte wrapped
    // key give 140.
    EXPECT_EQ(e.blobLength, QByteArray("00000140"));
    EXPECT_EQ(e.blobHeader.toHex(), QByteArray("010200000168000000a40000"));
    // The second length field counts the plaintext: 1 grade letter + 14 time digits + 1 colon + 6
    // password characters give 22.
    EXPECT_EQ(e.textLength, QByteArray("00000022"));
    EXPECT_EQ(e.plaintext, QByteArray("S20240101120000:kq7!z2"));
    // The Base64 output is a single line with no line breaks.
    EXPECT_EQ(sealed.indexOf('\n'), -1);

    // A new one-time key and padding every time.
    EXPECT_NE(encrypt(92, appKey(key), "kq7!z2"), sealed);

    // The lead letter is the password's grade by the general rule.
    EXPECT_EQ(openEnvelope(encrypt(92, appKey(key), "abcdefgh"), key).plaintext, QByteArray("W20240101120000:abcdefgh"));
    EXPECT_EQ(openEnvelope(encrypt(92, appKey(key), "qwfpgjlu"), key).plaintext, QByteArray("M20240101120000:qwfpgjlu"));
    // The dispatcher itself does not refuse an empty password.
    EXPECT_EQ(openEnvelope(encrypt(92, appKey(key), ""), key).plaintext, QByteArray("E20240101120000:"));
    // Latin-1 bytes travel unchanged.
    EXPECT_EQ(openEnvelope(encrypt(92, appKey(key), "\xE9t\xE9-2024"), key).plaintext,
              QByteArray("S20240101120000:\xE9t\xE9-2024"));
}

TEST(Envelope, KeySizesAndDrops) {
    const TestKeyPair& big = testKey(2048);
    const OpenedEnvelope e = openEnvelope(encrypt(92, appKey(big), "pass word 1"), big);
    ASSERT_TRUE(e.ok);
    // A 2048-bit key wraps into 256 bytes, so the first length field is 12 + 256 = 268.
    EXPECT_EQ(e.blobLength, QByteArray("00000268"));
    EXPECT_EQ(e.plaintext, QByteArray("S20240101120000:pass word 1"));

    const TestKeyPair& key = testKey(1024);
    // Type 1 drops 625 keystream bytes; type 88 drops 768 and seals the bare password.
    EXPECT_EQ(openEnvelope(encrypt(1, appKey(key), "kq7!z2"), key, 625).plaintext, QByteArray("S20240101120000:kq7!z2"));
    // The null timestamp is accepted for type 88, and its plaintext holds no timestamp.
    EXPECT_EQ(openEnvelope(encrypt(88, appKey(key), "kq7!z2", nullptr), key, 768).plaintext, QByteArray("kq7!z2"));
    // Opening a type 1 envelope with 512 dropped bytes does not reveal the password, so each
    // type's drop must be matched exactly.
    EXPECT_FALSE(openEnvelope(encrypt(1, appKey(key), "kq7!z2"), key, 512).plaintext.contains("kq7!z2"));

    // A modulus with a stray character cannot seal anything.
    const QByteArray spoiled = key.modulusHex.left(50) + "x" + key.modulusHex.mid(51);
    SecureBuffer out;
    // A modulus that cannot be parsed as hex gives kEncryptionFailed and leaves the output null.
    EXPECT_EQ(sealEnvelope(512, spoiled.constData(), "Ex:y", &out), kEncryptionFailed);
    EXPECT_TRUE(out.isNull());
    // A null output pointer is reported as kCipheredTextMissing before the key is used.
    EXPECT_EQ(sealEnvelope(512, key.modulusHex.constData(), "Ex:y", nullptr), kCipheredTextMissing);
}

TEST(Envelope, FormPlaintext) {
    // The result is the letter, then the time, a colon and the inner text: 'M' + "T1" + ':' +
    // "inner".
    EXPECT_STREQ(formPlaintext("T1", 'M', "inner").c_str(), "MT1:inner");
    EXPECT_STREQ(formPlaintext("", 'E', "").c_str(), "E:");
    // A null time gives a null result rather than a plaintext without a time.
    EXPECT_TRUE(formPlaintext(nullptr, 'E', "x").isNull());
    // No fixed area: long parts come through whole.
    const std::string longTime(300, '7'), longInner(500, 'i');
    // 300 time characters + 500 inner characters + the letter and the colon give 802.
    EXPECT_EQ(formPlaintext(longTime.c_str(), 'S', longInner.c_str()).size(), 802u);
}

TEST(Dispatcher, ChecksInOrder) {
    const TestKeyPair& key = testKey(1024);
    const QByteArray& n = key.modulusHex;
    // The four key sets are no moduli, only the application modulus, only the encryption modulus,
    // and both.
    const PlatformKeys none, app{n.constData(), nullptr}, enc{nullptr, n.constData()}, both{n.constData(), n.constData()};
    SecureBuffer out;
    struct Case { uint32_t type; PlatformKeys keys; bool hasOut; const char* text; const char* time; ResultCode code; };
    // The cases fix the order of the checks. A type that needs a timestamp reports its absence
    // first (type 92 with neither time nor text gives kTimestampMissing). Then come a missing
    // text, a missing output and the moduli. Types 94 and 4000000000 are reported unknown before
    // any modulus check, but only after a null text.
    const Case cases[] = {
        {92, app, true, "kq7!z2", nullptr, kTimestampMissing},
        {92, none, true, nullptr, nullptr, kTimestampMissing},
        {92, app, true, nullptr, kTime, kTextMissing},
        {92, app, false, "kq7!z2", kTime, kCipheredTextMissing},
        {92, none, true, "kq7!z2", kTime, kApplicationModulusMissing},
        {92, enc, true, "kq7!z2", kTime, kApplicationModulusMissing},
        {94, both, true, "kq7!z2", nullptr, kUnknownEncryptionType},
        {4000000000u, none, true, "kq7!z2", nullptr, kUnknownEncryptionType},
        {94, both, true, nullptr, nullptr, kTextMissing},
        {21, none, true, "kq7!z2", nullptr, kUnknownEncryptionType},
        {83, none, true, "kq7!z2", nullptr, kUnknownEncryptionType},
        {2, none, true, "kq7!z2", kTime, kBothModuliMissing},
        {2, app, true, "kq7!z2", kTime, kEncryptionModulusMissing},
        {2, enc, true, "kq7!z2", kTime, kApplicationModulusMissing},
        {3, app, true, "kq7!z2", nullptr, kEncryptionModulusMissing},
        {56, app, true, "kq7!z2", nullptr, kNoError},
        {3, enc, true, "kq7!z2", nullptr, kNoError},
        {0, none, true, "kq7!z2", nullptr, kTimestampMissing},
        {0, app, true, "kq7!z2", kTime, kNoError},
        {92, {"12G4", nullptr}, true, "kq7!z2", kTime, kEncryptionFailed},
        // An empty or zero modulus is not refused as such: it leaves no room for the padding.
        {92, {"", nullptr}, true, "kq7!z2", kTime, kPkcs1PaddingFailed},
        {92, {"0000", nullptr}, true, "kq7!z2", kTime, kPkcs1PaddingFailed},
        {3, {nullptr, ""}, true, "kq7!z2", kTime, kLenpadPaddingFailed},
    };
    for (const Case& c : cases) {
        SecureBuffer result;
        EXPECT_EQ(encryptPasswordByType(c.type, c.keys, c.hasOut ? &result : nullptr, c.text, c.time), c.code)
            << "type " << c.type;
        // The result buffer is set on success and is left null on every failure.
        EXPECT_EQ(result.isNull(), c.code != kNoError) << "type " << c.type;
    }
}

TEST(Dispatcher, EveryTypeFallsInItsFamily) {
    // The key needs per type, read off the missing-key codes with no keys given.
    const QSet<uint32_t> unknown = {21, 65, 69, 76, 77, 78, 79, 83};
    const QSet<uint32_t> both = {10, 28, 36, 40, 50, 74, 82, 86, 2, 20, 27, 81, 33, 12, 42, 8, 51, 46, 5, 19, 38, 47, 55, 68};
    const QSet<uint32_t> encryption = {3, 29, 30, 4, 22};
    const QSet<uint32_t> noTimestamp = {3, 21, 29, 30, 56, 65, 69, 73, 76, 77, 78, 79, 83, 88};
    for (uint32_t type = 0; type <= 93; ++type) {
        SecureBuffer out;
        ResultCode expected = kApplicationModulusMissing;
        if (unknown.contains(type)) expected = kUnknownEncryptionType;
        else if (both.contains(type)) expected = kBothModuliMissing;
        else if (encryption.contains(type)) expected = kEncryptionModulusMissing;
        EXPECT_EQ(encryptPasswordByType(type, {}, &out, "kq7!z2", kTime), expected) << "type " << type;
        const ResultCode withoutTime = encryptPasswordByType(type, {}, &out, "kq7!z2", nullptr);
        // Without a timestamp, every type outside noTimestamp must report kTimestampMissing, and
        // no type inside it may.
        EXPECT_EQ(withoutTime == kTimestampMissing, !noTimestamp.contains(type)) << "type " << type;
    }
    // These sample drops match the drops openEnvelope is given for types 1, 88 and 92 in
    // KeySizesAndDrops.
    EXPECT_EQ(EncryptionScheme::forType(1).drop, 625u);
    EXPECT_EQ(EncryptionScheme::forType(33).drop, 625u);
    EXPECT_EQ(EncryptionScheme::forType(88).drop, 768u);
    EXPECT_EQ(EncryptionScheme::forType(92).drop, 512u);
}

TEST(Dispatcher, ErrorMessages) {
    // The table is indexed by result code from 0; codes 26 and 28 give the fallback message, while
    // 27 has its own message.
    const char* const expected[] = {
        "No Error!",
        "The application platform modulus is missing!",
        "The encryption platform modulus is missing!",
        "Both the application platform modulus and the encryption platform modulus are missing!",
        "The timestamp is missing!",
        "The text is missing!",
        "The ciphered text is missing!",
        "Encyption failed!",
        "The encryption type (or bank id) is unknown!",
        "Generating random number failed!",
        "Converting password to ansi x9.8 pin blok failed!",
        "Allocating memory failed!",
        "Adding PKCS1 padding failed!",
        "Adding Lenpad padding failed!",
        "Base64 encoding failed!",
        "Base64 decoding failed!",
        "Converting hexdecimal string to binary failed!",
        "Converting binary to hexdecimal string failed!",
        "The format of the text is wrong!",
        "Adding SDHS padding failed!",
        "Decyption failed!",
        "The parameters is invalid!",
        "The context is invalid!",
        "The sm2 public key is invalid!",
        "The sm2 private key is invalid!",
        "The signature verification failed!",
        "Error message does not exist!",
        "The interface is not implemented!",
        "Error message does not exist!",
    };
    for (unsigned code = 0; code < std::size(expected); ++code) EXPECT_STREQ(errorMessage(code), expected[code]) << code;
    // Any code past the table, however large, also gives the fallback message.
    EXPECT_STREQ(errorMessage(4000000000u), "Error message does not exist!");
}
