/*
 * Checks the password and PIN encryption schemes end to end by calling the encryption entry points
 * and then undoing each result with the OpenSSL command line and the test private keys. Each test
 * reads its result in one of two ways. Enveloped results are opened with the application key and
 * split into a lead character, the timestamp and an inner value; direct results are decoded from
 * hex or Base64. The inner or direct value is then decrypted with the encryption key, either with
 * PKCS#1 or raw, and compared with the plaintext the scheme should carry. Several tests install
 * string overrides and a random-device path that later tests would see, so each test removes them
 * before it ends.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include "EnvelopeReader.h"
#include "KeyChoice.h"
#include "PasswordEncryption.h"
#include "QxTest.h"
#include "RandomSource.h"
#include "SchemeValues.h"
#include "Strings.h"
#include "TestBytes.h"

using namespace kb;

namespace {
// Fourteen characters, which is why composite texts built from it begin with the length prefix
// "14".
const char* const kTime = "20240101120000";
// Ten colons, the separator between the fields of salted-digest and key-chain texts.
const QByteArray kSep = "::::::::::";

class Schemes : public QxTest {
protected:
    // The 1024-bit pair opens envelopes, and the 2048-bit pair takes the inner values; keys()
    // passes their moduli in that order.
    const TestKeyPair& app = testKey(1024);
    const TestKeyPair& enc = testKey(2048);
    PlatformKeys keys() const { return {app.modulusHex.constData(), enc.modulusHex.constData()}; }

    // The opened envelope's plaintext, split at its first colon.
    struct Sealed { char lead = 0; QByteArray time; QByteArray inner; };
    // Fails the current test if encryption or opening fails, but still returns a value. If the
    // plaintext has no colon, or the colon is its first byte, it returns an empty Sealed with lead
    // 0, so the later checks fail instead of reading out of range.
    Sealed sealed(uint32_t type, const QByteArray& text, int drop = 512) {
        SecureBuffer out;
        const ResultCode code = encryptPasswordByType(type, keys(), &out, text.constData(), kTime);
        EXPECT_EQ(code, kNoError) << "type " << type;
        const OpenedEnvelope e = openEnvelope(out.c_str(), app, drop);
        EXPECT_TRUE(e.ok) << "type " << type;
        const int colon = e.plaintext.indexOf(':');
        if (colon < 1) return {};
        // Example: "S20240101120000:ABC..." gives lead 'S', the fourteen-digit time and everything
        // after the first colon. Later colons stay in inner.
        return {e.plaintext[0], e.plaintext.mid(1, colon - 1), e.plaintext.mid(colon + 1)};
    }
    // A null time is passed through unchanged, so the schemes that need no timestamp can be tested
    // without one.
    QByteArray direct(uint32_t type, const QByteArray& text, const char* time = nullptr) {
        SecureBuffer out;
        EXPECT_EQ(encryptPasswordByType(type, keys(), &out, text.constData(), time), kNoError) << "type " << type;
        return QByteArray(out.c_str());
    }
    // Returns only the result code, so limits and failure paths can be checked with any pair of
    // moduli.
    ResultCode code(uint32_t type, const QByteArray& text, PlatformKeys k) {
        SecureBuffer out;
        return encryptPasswordByType(type, k, &out, text.constData(), kTime);
    }
    QByteArray pkcs1(const QByteArray& cipher) { return OpenSslCli::rsaDecryptPkcs1(enc.privateKeyPath, cipher); }
    QByteArray raw(const QByteArray& cipher) { return OpenSslCli::rsaDecryptRaw(enc.privateKeyPath, cipher); }
    static QByteArray md5Hex(const QByteArray& data) { return OpenSslCli::digestHex("md5", data); }
};

// Checks a length-prefixed block: a two-digit decimal length, then the text, then filler. For
// "kq7!z2" the block must begin "06kq7!z2".
void expectLenpad(const QByteArray& block, const QByteArray& text) {
    EXPECT_EQ(block.left(2 + text.size()), QByteArray::number(text.size()).rightJustified(2, '0') + text);
    // The filler after the text must hold no zero byte.
    EXPECT_FALSE(block.mid(2 + text.size()).contains('\0'));
}
}

TEST_F(Schemes, RsaInnerValuesUnderTheEncryptionKey) {
    const QByteArray pw = "kq7!z2";
    const Sealed t10 = sealed(10, pw);
    EXPECT_EQ(t10.lead, 'S');
    EXPECT_EQ(t10.time, QByteArray(kTime));
    // A 2048-bit key gives 256 bytes of ciphertext, which is 512 hex characters.
    EXPECT_EQ(t10.inner.size(), 512);
    EXPECT_EQ(pkcs1(QByteArray::fromHex(t10.inner)), pw);
    expectLenpad(raw(QByteArray::fromHex(sealed(2, pw).inner)), pw);
    // This scheme's envelope is opened with 625 as the drop argument instead of the default 512.
    expectLenpad(raw(QByteArray::fromHex(sealed(33, pw, 625).inner)), pw);
    expectLenpad(raw(QByteArray::fromBase64(sealed(12, pw).inner)), pw);
    // Composite text: the two-digit length of the time, the time, the two-digit length of the
    // password, then the password.
    const QByteArray composite = "14" + QByteArray(kTime) + "06" + pw;
    EXPECT_EQ(pkcs1(QByteArray::fromHex(sealed(8, pw).inner)), composite);
    EXPECT_EQ(pkcs1(QByteArray::fromBase64(sealed(46, pw).inner)), composite);

    // A length-prefixed block is ASCII: above a modulus whose leading byte is
    // small, it must fail instead of coming out reduced.
    const TestKeyPair& small = testKey(1020);
    // A PKCS#1 block starts with bytes 00 02, so it stays below even this modulus, as the next
    // line confirms.
    EXPECT_EQ(code(2, pw, {app.modulusHex.constData(), small.modulusHex.constData()}), kEncryptionFailed);
    EXPECT_EQ(code(10, pw, {app.modulusHex.constData(), small.modulusHex.constData()}), kNoError);

    // Too long for the paddings (lenpad: 99 bytes; PKCS#1: k - 11).
    EXPECT_EQ(code(2, QByteArray(100, 'p'), keys()), kLenpadPaddingFailed);
    // 99 is the most that a two-digit decimal length prefix can express, so 100 characters are
    // refused.
    EXPECT_EQ(code(12, QByteArray(99, 'p'), keys()), kNoError);
    // 256 - 11 = 245 bytes is the PKCS#1 limit for a 2048-bit key.
    EXPECT_EQ(code(10, QByteArray(246, 'p'), keys()), kPkcs1PaddingFailed);
    EXPECT_EQ(code(10, QByteArray(245, 'p'), keys()), kNoError);
}

TEST_F(Schemes, RandomSourceFailure) {
    // Every random read now fails. Each of the following calls checks that its own use of
    // randomness reports the failure with that scheme's code.
    RandomSource::setDevicePath("/nonexistent/random");
    EXPECT_EQ(code(92, "kq7!z2", keys()), kRandomFailed);     // the one-time key
    EXPECT_EQ(code(38, "123456", keys()), kRandomFailed);     // the session key
    EXPECT_EQ(code(10, "kq7!z2", keys()), kPkcs1PaddingFailed); // the padding of the inner value
    EXPECT_EQ(code(2, "kq7!z2", keys()), kLenpadPaddingFailed);
    RandomSource::resetDevicePath();
    // Resetting the device path makes the same scheme succeed again, so the failure came only from
    // the path.
    EXPECT_EQ(code(92, "kq7!z2", keys()), kNoError);
}

TEST_F(Schemes, DirectResults) {
    const QByteArray pw = "kq7!z2";
    const QByteArray composite = "14" + QByteArray(kTime) + "06" + pw;
    // Direct results carry no envelope: the returned text is the encoded ciphertext itself.
    expectLenpad(raw(QByteArray::fromBase64(direct(3, pw))), pw);
    expectLenpad(raw(QByteArray::fromHex(direct(29, pw))), pw);
    EXPECT_EQ(pkcs1(QByteArray::fromHex(direct(30, pw))), pw);
    EXPECT_EQ(pkcs1(QByteArray::fromBase64(direct(4, pw, kTime))), composite);
    EXPECT_EQ(pkcs1(QByteArray::fromHex(direct(22, pw, kTime))), composite);
    const QByteArray t56 = direct(56, pw);
    // Scheme 56 encrypts under the application key, which is 1024 bits: 128 bytes, or 256 hex
    // characters.
    EXPECT_EQ(t56.size(), 256);
    EXPECT_EQ(OpenSslCli::rsaDecryptPkcs1(app.privateKeyPath, QByteArray::fromHex(t56)), pw);
    EXPECT_EQ(OpenSslCli::rsaDecryptPkcs1(app.privateKeyPath, QByteArray::fromBase64(direct(73, pw))), pw);
}

TEST_F(Schemes, CompositeTextsAreNeverCutOrOverrun) {
    // Well past the 127 characters a fixed area would hold.
    const QByteArray time(60, '9');
    const QByteArray pw(120, 'p');
    // The password's length needs three digits, so its prefix is "120"; the prefixes are not fixed
    // at two digits. The whole text is 2 + 60 + 3 + 120 = 185 bytes, within the 245 that a
    // 2048-bit key allows.
    const QByteArray composite = "60" + time + "120" + pw;
    for (uint32_t type : {4u, 22u}) {
        SecureBuffer out;
        ASSERT_EQ(encryptPasswordByType(type, keys(), &out, pw.constData(), time.constData()), kNoError);
        const QByteArray result(out.c_str());
        EXPECT_EQ(pkcs1(type == 4 ? QByteArray::fromBase64(result) : QByteArray::fromHex(result)), composite);
        // Under a 1024-bit key the same text does not fit the padding.
        SecureBuffer small;
        // The 1024-bit application modulus is passed as the encryption key here: 185 bytes exceed
        // its PKCS#1 limit of 128 - 11 = 117.
        EXPECT_EQ(encryptPasswordByType(type, {nullptr, app.modulusHex.constData()}, &small, pw.constData(),
                                        time.constData()),
                  kPkcs1PaddingFailed);
    }
    // Each empty part still gets a two-digit "00" prefix.
    EXPECT_STREQ(compositeText("", "").c_str(), "0000");
}

TEST_F(Schemes, DigestAndPrefixedLength) {
    const QByteArray pw = "kq7!z2";
    const Sealed t5 = sealed(5, pw);
    ASSERT_TRUE(t5.inner.endsWith("0001"));
    // Scheme 5 appends "0001" after the ciphertext and stores the ciphertext bytes in reverse
    // order. The test strips the suffix and reverses the bytes before decrypting.
    QByteArray wrapped = QByteArray::fromHex(t5.inner.chopped(4));
    std::reverse(wrapped.begin(), wrapped.end());
    // The decrypted value is the uppercase hex SHA-1 of the password, not the password itself.
    EXPECT_EQ(pkcs1(wrapped), OpenSslCli::digestHex("sha1", pw).toUpper());

    const Sealed t19 = sealed(19, pw);
    EXPECT_EQ(t19.lead, 'S'); // kind rule: three kinds mixed
    // The plaintext ends with the password's two-digit length "06" and the password.
    EXPECT_EQ(pkcs1(QByteArray::fromHex(t19.inner)), "01106" + pw);
}

TEST_F(Schemes, PinWithTripleDesSessionKey) {
    const Sealed t38 = sealed(38, "123456");
    EXPECT_EQ(t38.lead, 'W');
    // 16 hex characters of PIN ciphertext (one 8-byte block), then 512 hex characters of the
    // RSA-encrypted record.
    ASSERT_EQ(t38.inner.size(), 16 + 512);
    const QByteArray record = pkcs1(QByteArray::fromHex(t38.inner.mid(16)));
    // The 30-byte record holds a fixed 4-byte header, the 16-byte session key at offset 4, and 10
    // fixed trailing bytes.
    ASSERT_EQ(record.size(), 30);
    EXPECT_EQ(record.left(4).toHex(), QByteArray("301c0410"));
    EXPECT_EQ(record.mid(20).toHex(), QByteArray("0408") + QByteArray("99").repeated(8));
    const QByteArray sessionKey = record.mid(4, 16);
    // Every session-key byte must have odd parity, that is, an odd number of set bits.
    for (char b : sessionKey) EXPECT_EQ(__builtin_popcount(uint8_t(b)) % 2, 1);
    // Decrypting the first block with the session key gives the PIN digits followed by F fill.
    EXPECT_EQ(OpenSslCli::des3TwoKeyEcb(sessionKey, QByteArray::fromHex(t38.inner.left(16)), true).toHex().toUpper(),
              QByteArray("123456FFFFFFFFFF"));
    // An empty PIN is still encrypted and produces the same sizes.
    EXPECT_EQ(sealed(38, "").inner.size(), 16 + 512);

    // Non-digits, thirteen digits and a space are all rejected before any encryption.
    for (const char* bad : {"12a456", "1234567890123", "12 34"}) EXPECT_EQ(code(38, bad, keys()), kTextMissing) << bad;
}

TEST_F(Schemes, SaltedDigest) {
    const QByteArray password = "pass12", salt = "NaCl";
    // md5Hex returns 32 hex characters, so the inner digest is taken over the 32-character hex of
    // the password followed by the salt.
    const QByteArray digest = md5Hex(md5Hex(password) + salt);
    ASSERT_EQ(digest.size(), 32);
    const QByteArray withS = password + kSep + salt + kSep + "S";
    const QByteArray withF = password + kSep + salt + kSep + "F";

    const Sealed s47 = sealed(47, withS);
    EXPECT_EQ(s47.lead, 'M'); // the grade of the password part
    // Flag S selects the middle 16 hex characters of the digest, from offset 8.
    EXPECT_EQ(pkcs1(QByteArray::fromHex(s47.inner)), digest.mid(8, 16));
    EXPECT_EQ(pkcs1(QByteArray::fromHex(sealed(55, withF).inner)), digest);
    // Schemes 48 and 59 put the digest in the envelope unencrypted; schemes 47 and 55 wrap it
    // under the encryption key.
    EXPECT_EQ(sealed(48, withF).inner, digest);
    EXPECT_EQ(sealed(59, withS).inner, digest.mid(8, 16));
    // Without a separator the text is a plain password.
    EXPECT_EQ(sealed(48, "plain:pw").inner, QByteArray("plain:pw"));
    // With no separator, the whole text, colon included, is encrypted as a plain password.
    EXPECT_EQ(pkcs1(QByteArray::fromHex(sealed(47, "plain:pw").inner)), QByteArray("plain:pw"));
    // The salt is counted from the end, the flag read after the next separator.
    EXPECT_EQ(sealed(48, withS + "X").inner, md5Hex(md5Hex(password) + salt + ":").mid(8, 16));

    const QByteArray malformed[] = {
        kSep + salt + kSep + "S",               // separator at the start
        password + kSep + kSep + "S",           // empty salt
        password + kSep + salt,                 // no second separator
        password + kSep + salt + kSep + "X",    // flag neither S nor F
        password + kSep + "Na" + kSep + "Cl" + kSep + "S", // the flag follows the next separator
        password + kSep + "ab",                 // too short to hold the rest
        password + kSep,
    };
    // Every malformed shape is refused with the same code by all four salted schemes.
    for (uint32_t type : {47u, 48u, 55u, 59u})
        for (const QByteArray& text : malformed) EXPECT_EQ(code(type, text, keys()), kTextFormatWrong) << text.constData();
}

TEST_F(Schemes, KeyChainUnwrapsWorkingKeys) {
    const QByteArray master = "0123456789ABCDEFFEDCBA9876543210";
    const QByteArray key1 = QByteArray::fromHex("89ABCDEF0123456723456789ABCDEF01");
    const QByteArray key2 = QByteArray::fromHex("45670123CDEF89AB6789ABCDEF012345");
    // Each working key is wrapped under the previous one: key1 under the master, key2 under key1.
    // Each is stored as 32 uppercase hex characters.
    const QByteArray w1 = OpenSslCli::des3TwoKeyEcb(QByteArray::fromHex(master), key1).toHex().toUpper();
    const QByteArray w2 = OpenSslCli::des3TwoKeyEcb(key1, key2).toHex().toUpper();
    ASSERT_EQ(w1.size(), 32);
    // The three pieces joined give the same 32 hex digits as the whole master key.
    pf::Strings::setOverride("KeyboardMasterKey", QString::fromLatin1(master));
    pf::Strings::setOverride("KeyboardMasterKeyPiece1", "0123456789AB");
    pf::Strings::setOverride("KeyboardMasterKeyPiece2", "CDEFFEDCBA98");
    pf::Strings::setOverride("KeyboardMasterKeyPiece3", "76543210");

    // Key choices "0" and "7" must both unwrap the chain to the same PIN block.
    for (const QByteArray& choice : {QByteArray("0"), QByteArray("7")}) {
        const Sealed t68 = sealed(68, choice + kSep + w1 + kSep + w2 + kSep + "123456");
        EXPECT_EQ(t68.lead, 'W'); // the grade of the PIN
        const QByteArray pinBlock = pkcs1(QByteArray::fromHex(t68.inner));
        ASSERT_EQ(pinBlock.size(), 8);
        // The 8-byte block decrypted with key2 reads as the two-digit PIN length "06", the digits,
        // then F fill.
        EXPECT_EQ(OpenSslCli::des3TwoKeyEcb(key2, pinBlock, true).toHex().toUpper(), QByteArray("06123456FFFFFFFF"));
    }

    // 'G' is not a hex digit, so the text keeps its shape but cannot be decoded.
    const QByteArray w1Bad = w1.left(31) + "G";
    const struct { QByteArray text; ResultCode code; } cases[] = {
        {"00" + kSep + w1 + kSep + w2 + kSep + "123456", kTextFormatWrong},
        {":" + kSep + w1 + kSep + w2 + kSep + "123456", kTextFormatWrong},   // first separator at 0
        {"0" + kSep + w1.left(31) + ":" + kSep + w2 + kSep + "123456", kTextFormatWrong},
        {"0" + kSep + w1 + kSep + w2.left(31) + ":" + kSep + "123456", kTextFormatWrong},
        {"0" + kSep + w1.left(31) + kSep + w2 + kSep + "123456", kTextFormatWrong},
        {"0" + kSep + w1 + kSep + w2 + kSep + "1234567890123", kTextFormatWrong},
        {"0" + kSep + w1 + kSep + w2 + kSep + "12" + kSep, kTextFormatWrong},
        {"0" + kSep + w1 + kSep + w2, kTextFormatWrong},
        {"0" + kSep + w1, kTextFormatWrong},
        {"", kTextFormatWrong},
        {"0" + kSep + w1Bad + kSep + w2 + kSep + "123456", kHexDecodingFailed},
        {"0" + kSep + w1 + kSep + w1Bad + kSep + "123456", kHexDecodingFailed},
        {"0" + kSep + w1 + kSep + w2 + kSep + "12", kPinBlockFailed},
        {"0" + kSep + w1 + kSep + w2 + kSep + "12ab56", kPinBlockFailed},
    };
    // Format errors come from the text's layout, hex errors from the wrapped keys, and PIN-block
    // errors from the PIN: two digits, or digits mixed with letters.
    for (const auto& c : cases) EXPECT_EQ(code(68, c.text, keys()), c.code) << c.text.constData();

    pf::Strings::clearOverrides();
    // Without the overrides no master key is available, and the same valid text now fails at hex
    // decoding.
    EXPECT_EQ(code(68, "0" + kSep + w1 + kSep + w2 + kSep + "123456", keys()), kHexDecodingFailed);
}

TEST_F(Schemes, PinBlockDispatcher) {
    auto run = [&](uint32_t type, PlatformKeys k, bool out, const char* pin, const char* time, const char* pan,
                   QByteArray* result = nullptr) {
        SecureBuffer buffer;
        // Passing out as false hands a null output buffer to the dispatcher.
        const ResultCode c = encryptPinBlockByType(type, k, out ? &buffer : nullptr, pin, time, pan);
        if (result) *result = buffer.c_str();
        return c;
    };
    QByteArray result;
    for (uint32_t type : {10u, 50u}) {
        ASSERT_EQ(run(type, keys(), true, "1234", kTime, "4000001234567899", &result), kNoError);
        const OpenedEnvelope e = openEnvelope(result, app);
        ASSERT_TRUE(e.ok);
        const int colon = e.plaintext.indexOf(':');
        EXPECT_EQ(e.plaintext.left(colon), "W" + QByteArray(kTime));
        // With the PAN, the expected block is the no-PAN block below XORed with 0000000123456789:
        // the twelve PAN digits before its last digit, led by four zeros.
        EXPECT_EQ(pkcs1(QByteArray::fromHex(e.plaintext.mid(colon + 1))).toHex().toUpper(), QByteArray("041234FEDCBA9876"));
    }
    ASSERT_EQ(run(21, {nullptr, enc.modulusHex.constData()}, true, "1234", nullptr, nullptr, &result), kNoError);
    EXPECT_EQ(pkcs1(QByteArray::fromBase64(result)).toHex().toUpper(), QByteArray("041234FFFFFFFFFF"));

    // Scheme 50 needs a timestamp; scheme 21 below succeeds without one.
    EXPECT_EQ(run(50, keys(), true, "1234", nullptr, nullptr), kTimestampMissing);
    EXPECT_EQ(run(10, keys(), true, nullptr, kTime, nullptr), kTextMissing);
    EXPECT_EQ(run(10, keys(), false, "1234", kTime, nullptr), kCipheredTextMissing);
    EXPECT_EQ(run(11, keys(), true, "1234", kTime, nullptr), kUnknownEncryptionType);
    EXPECT_EQ(run(92, keys(), true, "1234", kTime, nullptr), kUnknownEncryptionType);
    // Empty keys give the combined missing-moduli code, not the encryption-only one.
    EXPECT_EQ(run(10, {}, true, "1234", kTime, nullptr), kBothModuliMissing);
    EXPECT_EQ(run(10, {app.modulusHex.constData(), nullptr}, true, "1234", kTime, nullptr), kEncryptionModulusMissing);
    EXPECT_EQ(run(21, {app.modulusHex.constData(), nullptr}, true, "1234", nullptr, nullptr), kEncryptionModulusMissing);
    EXPECT_EQ(run(10, keys(), true, "12", kTime, nullptr), kPinBlockFailed);
    EXPECT_EQ(run(21, keys(), true, "1234", nullptr, "12-4"), kPinBlockFailed);
}

TEST_F(Schemes, KeyChoiceTable) {
    // Built-in moduli 1 to 30 read as "B01" to "B30", so each slot shows which table entry was
    // chosen.
    for (int n = 1; n <= 30; ++n)
        pf::Strings::setOverride(QString("KeyboardBuiltInModulus%1").arg(n), QString("B%1").arg(n, 2, 10, QChar('0')));
    const QString appProp = "A0", encProp = "E0";
    // A null key prints as "-", so an absent key can be told from an empty one.
    auto slotText = [&](const KeyChoice& c) {
        return QByteArray(c.keys().application ? c.keys().application : "-") + "/"
               + QByteArray(c.keys().encryption ? c.keys().encryption : "-");
    };
    auto pw = [&](uint32_t type, int32_t mode = 0) { return slotText(KeyChoice::forPassword(type, mode, appProp, encProp)); };
    auto pin = [&](uint32_t type, int32_t mode = 0) { return slotText(KeyChoice::forPinBlock(type, mode, appProp, encProp)); };

    EXPECT_EQ(pw(0), "B01/-");
    EXPECT_EQ(pw(92), "A0/-");
    EXPECT_EQ(pw(1), "A0/-");
    EXPECT_EQ(pw(2), "B02/E0");
    EXPECT_EQ(pw(22), "-/E0");
    EXPECT_EQ(pw(10), "B01/E0");
    EXPECT_EQ(pw(12, 0), "B04/B05");
    EXPECT_EQ(pw(12, 2), "B04/B06");
    // Mode 1 of scheme 12 chooses no key in either slot.
    EXPECT_EQ(pw(12, 1), "-/-");
    EXPECT_EQ(pw(18), "B11/-");
    EXPECT_EQ(pw(20), "B12/E0");
    EXPECT_EQ(pw(23), "B03/-");
    EXPECT_EQ(pw(24, 0), "B17/-");
    EXPECT_EQ(pw(24, 2), "B01/-");
    EXPECT_EQ(pw(24, 3), "-/-");
    EXPECT_EQ(pw(37), "B22/-");
    EXPECT_EQ(pw(45), "B26/-");
    EXPECT_EQ(pw(33), "A0/E0");
    EXPECT_EQ(pw(38), "B21/E0");
    EXPECT_EQ(pw(40), "B23/E0");
    EXPECT_EQ(pw(42), "B24/E0");
    EXPECT_EQ(pw(47), "B27/E0");
    EXPECT_EQ(pw(48), "B27/-");
    EXPECT_EQ(pw(55), "B28/E0");
    EXPECT_EQ(pw(59), "B28/-");
    EXPECT_EQ(pw(56), "B29/-");
    EXPECT_EQ(pw(60), "B30/-");
    EXPECT_EQ(pw(87, 21), "B04/-");
    EXPECT_EQ(pw(87, 0), "A0/-");
    EXPECT_EQ(pw(5), "-/-");
    EXPECT_EQ(pw(68), "-/-");
    EXPECT_EQ(pin(10), "B01/E0");
    EXPECT_EQ(pin(21, 10), "-/B13");
    EXPECT_EQ(pin(21, 13), "-/B16");
    EXPECT_EQ(pin(21, 14), "-/-");
    EXPECT_EQ(pin(50), "-/-");

    // Unset properties and moduli missing from the deployment stay absent.
    EXPECT_EQ(slotText(KeyChoice::forPassword(92, 0, QString(), QString())), "-/-");
    // An empty property is a present key, not an absent one, so it prints as nothing before the
    // slash.
    EXPECT_EQ(slotText(KeyChoice::forPassword(92, 0, QString(""), QString())), "/-");
    pf::Strings::clearOverrides();
    // Once the overrides are cleared, the built-in slot is absent while the encryption property
    // remains.
    EXPECT_EQ(pw(2), "-/E0");
}
