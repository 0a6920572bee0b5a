/*
 * Exercises PasswordKeyboardDelegate end to end. Keys reach it XOR-masked by position, as typeKeys
 * sends them. Each result the model returns (length, verification, grade, digests and the DES, RC4
 * and RSA outputs) is checked against the openssl command line as an independent implementation.
 * Pattern breaks go to the shared default NotificationCenter only after the event loop runs, so
 * tests clear its posted list first and call runUntilIdle before reading it. MaskedPassword, the
 * masked store, is also tested on its own. A last test deletes a fully used model under SecretScan
 * and expects no freed block to still hold the password.
 */
#include <QDateTime>
#include <gtest/gtest.h>
#include "EnvelopeReader.h"
#include "KeyboardNotifications.h"
#include "MaskWords.h"
#include "MaskedPassword.h"
#include "NotificationCenter.h"
#include "OpenSslCli.h"
#include "PasswordKeyboardDelegate.h"
#include "PasswordRules.h"
#include "QxTest.h"
#include "SecretScan.h"

using namespace kb;

namespace {
// Two lookaheads demand at least one letter and one digit, then the whole text must be 6 to 12
// ASCII letters or digits.
const char* const kWalletAccepts = "^(?=.*[a-zA-Z])(?=.*[0-9])[a-zA-Z0-9]{6,12}$";
// getValue prefixes the sealed plaintext with "S", this string and ":", as
// DispatcherErrorsAndTimestampReuse checks.
const QString kTime = QStringLiteral("20240101120000");

// Keys as the drawn keyboard sends them: masked for the position they take.
void typeKeys(PasswordKeyboardDelegate& model, const QString& text) {
    // The mask comes from textLength before the append, so it matches the slot the key will fill.
    // A key refused at maxLength leaves the length unchanged, so the next key gets the same mask.
    for (QChar c : text) model.appendCharacter(uint16_t(c.unicode() ^ maskForPosition(model.textLength())));
}

// Names of every notification posted since the last clearPosted, in posting order.
QStringList postedNames() {
    QStringList names;
    for (const pf::Notification& note : pf::NotificationCenter::defaultCenter().posted()) names << note.name;
    return names;
}

// Keeps the top seven bits and sets the low bit so each byte has an odd count of ones. For 'A'
// (0x41), 0x40 already has one bit, so it becomes 0x40. For '1' (0x31), 0x30 has two bits, so it
// stays 0x31.
QByteArray oddParity(QByteArray key) {
    for (char& b : key) b = char((uint8_t(b) & 0xFE) | (__builtin_popcount(uint8_t(b) & 0xFE) % 2 ? 0 : 1));
    return key;
}

// getMeasureValue is compared as upper-case hex, while openssl prints lower-case.
QByteArray md5Upper(const QByteArray& text) { return OpenSslCli::digestHex("md5", text).toUpper(); }

class PasswordModel : public QxTest {};
}

TEST_F(PasswordModel, KeysStopAtTheLengthLimit) {
    PasswordKeyboardDelegate model;
    EXPECT_EQ(model.minLength(), 6u);
    EXPECT_EQ(model.maxLength(), 12u);
    EXPECT_EQ(model.maskChar(), QStringLiteral("●"));
    EXPECT_EQ(model.accepts(), QStringLiteral("[:print:]+"));
    EXPECT_FALSE(model.randomKeyboard());
    EXPECT_TRUE(model.passwordMode());
    EXPECT_EQ(model.encryptType(), 0u);

    // Thirteen keys are sent but only twelve are stored, so the trailing 'm' is dropped and the
    // digest covers "abcdefghijkl".
    typeKeys(model, "abcdefghijklm");
    EXPECT_EQ(model.textLength(), 12u);
    EXPECT_EQ(model.getMeasureValue().toLatin1(), md5Upper("abcdefghijkl"));
    // Raising the limit lets the two later keys in. The first of them re-supplies the 'm' lost
    // above.
    model.setMaxLength(14);
    typeKeys(model, "mn");
    EXPECT_EQ(model.getMeasureValue().toLatin1(), md5Upper("abcdefghijklmn"));
    // Removes only the last unit, so the digest falls back to the thirteen-character text.
    model.backspace();
    EXPECT_EQ(model.getMeasureValue().toLatin1(), md5Upper("abcdefghijklm"));
    model.clear();
    EXPECT_EQ(model.textLength(), 0u);
    // Backspace on an empty text must not fail, and the digest is then of the empty string.
    model.backspace(); // nothing to remove
    EXPECT_EQ(model.getMeasureValue().toLatin1(), md5Upper(""));
}

TEST_F(PasswordModel, PatternBreaksAreReportedAfterTheKeyAndTheKeyIsKept) {
    PasswordKeyboardDelegate model;
    model.setAccepts(kWalletAccepts);
    pf::NotificationCenter::defaultCenter().clearPosted();
    typeKeys(model, "a");
    // The pattern check runs after appendCharacter returns, so nothing is posted until the queue
    // drains.
    EXPECT_TRUE(postedNames().isEmpty()); // queued behind the key's own handling
    runUntilIdle();
    ASSERT_EQ(postedNames(), QStringList{notification::kInvalidPassword});
    const pf::Notification& note = pf::NotificationCenter::defaultCenter().posted().front();
    // userInfo carries the sending delegate under kKeyboardDelegateKey, so a listener can tell
    // which keyboard broke the pattern.
    EXPECT_EQ(note.userInfo.value(notification::kKeyboardDelegateKey).value<QObject*>(), &model);
    // A key that breaks the pattern is still stored; the notice only reports it.
    EXPECT_EQ(model.textLength(), 1u);

    pf::NotificationCenter::defaultCenter().clearPosted();
    typeKeys(model, "bc123");
    runUntilIdle();
    // After "a", the five keys give "ab", "abc", "abc1", "abc12" and "abc123". The first four are
    // too short for {6,12}, so there are four notices.
    EXPECT_EQ(postedNames().size(), 4); // "ab" to "abc12" break it, "abc123" matches
    EXPECT_EQ(model.verify(), kPasswordAccepted);

    // No pattern at all: every key is reported.
    pf::NotificationCenter::defaultCenter().clearPosted();
    model.setAccepts(QString());
    typeKeys(model, "x");
    runUntilIdle();
    EXPECT_EQ(postedNames(), QStringList{notification::kInvalidPassword});
}

TEST_F(PasswordModel, VerifyAndTheGateOfGetValue) {
    struct Case {
        const char* typed;
        uint32_t type;
        const char* accepts;
        uint32_t contentType;
        const char* dictionary;
        int16_t verify;
        bool gated; // getValue refused with "Content Checking Failed!"
    };
    // The trivial-sequence, dictionary and kind-missing rows show verify failing without the gate.
    // So only some verify results, and not type 36, stop getValue with the content error.
    const Case cases[] = {
        {"", 92, nullptr, 0, nullptr, kPasswordEmpty, true},
        {"abcde", 92, nullptr, 0, nullptr, kPasswordTooShort, true},
        {"abcdefg", 92, kWalletAccepts, 0, nullptr, kPasswordPatternMismatch, true},
        {"abc123", 92, kWalletAccepts, 0, nullptr, kPasswordAccepted, false},
        {"777777", 4, nullptr, 0, nullptr, kPasswordTrivialSequence, false},
        {"letmein", 92, nullptr, 0, "letmein,password", kPasswordDictionaryWord, false},
        {"abcdef", 92, nullptr, kRequireDigit, nullptr, kPasswordKindMissing, false},
        {"", 36, nullptr, 0, nullptr, kPasswordEmpty, false}, // type 36 skips the gate
    };
    // Each row gets a fresh model. The type, pattern and other settings are applied after typing,
    // so they act at verify and getValue time, not per key.
    for (const Case& c : cases) {
        PasswordKeyboardDelegate model;
        typeKeys(model, c.typed);
        model.setEncryptType(c.type);
        if (c.accepts) model.setAccepts(c.accepts);
        model.setContentType(c.contentType);
        if (c.dictionary) model.setDictionaryWords(c.dictionary);
        model.setTimestamp(kTime);
        EXPECT_EQ(model.verify(), c.verify) << c.typed << " type " << c.type;
        // No row sets a modulus, so getValue is null even where the gate lets it through; the row
        // then fails on a later step.
        EXPECT_TRUE(model.getValue().isNull());
        EXPECT_EQ(model.lastError() == "Content Checking Failed!", c.gated) << c.typed << ": " << model.lastError().toStdString();
    }
}

TEST_F(PasswordModel, DispatcherErrorsAndTimestampReuse) {
    const TestKeyPair& key = testKey(1024);
    PasswordKeyboardDelegate model;
    model.setEncryptType(92);
    typeKeys(model, "kq7!z2");

    // The timestamp is checked before anything else. Next comes the type; only type 92's branch
    // then asks for the modulus, since type 94 reports an unknown type without one.
    EXPECT_TRUE(model.getValue().isNull());
    EXPECT_EQ(model.lastError(), QStringLiteral("The timestamp is missing!"));
    model.setTimestamp(kTime);
    EXPECT_TRUE(model.getValue().isNull());
    EXPECT_EQ(model.lastError(), QStringLiteral("The application platform modulus is missing!"));
    model.setEncryptType(94);
    EXPECT_TRUE(model.getValue().isNull());
    EXPECT_EQ(model.lastError(), QStringLiteral("The encryption type (or bank id) is unknown!"));

    // Success leaves the earlier error; the time string stays for the next call.
    model.setEncryptType(92);
    // The modulus is passed as upper-case hex, exactly as the test key pair stores it.
    model.setApplicationPlatformModulus(QString::fromLatin1(key.modulusHex));
    // Two calls give the same plaintext, so getValue does not consume or clear the timestamp.
    for (int call = 0; call < 2; ++call) {
        const QString sealed = model.getValue();
        ASSERT_FALSE(sealed.isNull());
        // openEnvelope opens the sealed text with the private half of the same test key.
        const OpenedEnvelope opened = openEnvelope(sealed.toLatin1(), key);
        ASSERT_TRUE(opened.ok);
        EXPECT_EQ(opened.plaintext, QByteArray("S20240101120000:kq7!z2"));
    }
    // A successful getValue leaves lastError as the last failure set it.
    EXPECT_EQ(model.lastError(), QStringLiteral("The encryption type (or bank id) is unknown!"));
}

TEST_F(PasswordModel, TextOutsideLatin1NeverReachesTheSchemes) {
    PasswordKeyboardDelegate model;
    model.setEncryptType(92);
    model.setTimestamp(kTime);
    model.setSecureKey("12345678");
    model.setSeed("abcdefghi");
    model.setChallengeCode("challenge");
    // The third character lies outside Latin-1. It is stored but blocks every output below.
    typeKeys(model, QStringLiteral("abc密def"));
    runUntilIdle();
    EXPECT_EQ(model.textLength(), 7u); // stored all the same
    // verify reports a pattern mismatch for the stored text rather than a separate error.
    EXPECT_EQ(model.verify(), kPasswordPatternMismatch);
    EXPECT_TRUE(model.getValue().isNull());
    // getValue returns null here without recording any error.
    EXPECT_TRUE(model.lastError().isNull()); // untouched
    EXPECT_TRUE(model.getMeasureValue().isNull());
    // The grade is 'W' rather than 'E', the letter an empty text gets under type 92 in
    // PasswordGrade.
    EXPECT_EQ(model.getComplexDegree(), 'W');
    EXPECT_TRUE(model.getPasswordType2().isNull());
    EXPECT_TRUE(model.getPasswordWithUserName("user").isNull());
    EXPECT_TRUE(model.getEncryptedPinCode().isNull());
    EXPECT_TRUE(model.getPasswordWithPan("6222000011112222").isNull());
}

// Even under the default pattern, a single key outside Latin-1 posts the invalid-password notice.
TEST_F(PasswordModel, InvalidNotificationForAKeyOutsideLatin1) {
    PasswordKeyboardDelegate model;
    pf::NotificationCenter::defaultCenter().clearPosted();
    typeKeys(model, QStringLiteral("密"));
    runUntilIdle();
    EXPECT_EQ(postedNames(), QStringList{notification::kInvalidPassword});
}

TEST_F(PasswordModel, SeededDesSchemesOpenWithTheDerivedKey) {
    PasswordKeyboardDelegate model;
    typeKeys(model, "pass1234!");
    // Neither the key text nor the seed has been set yet, so the DES output is refused.
    EXPECT_TRUE(model.getPasswordType2().isNull()); // no key text, no seed
    model.setSecureKey("ABCDEFGH");
    model.setSeed("123456789");
    EXPECT_FALSE(model.getPasswordType2().isNull());

    // Key text "ABCDEFGH", seed "123456789": A1C3E5G7 with odd parity.
    const QByteArray key = oddParity("A1C3E5G7");
    const QByteArray opened =
        OpenSslCli::desEcb(key, QByteArray::fromBase64(model.getPasswordType2().toLatin1()), true);
    // Nine password bytes are padded to a full 16-byte block with seven bytes of value 7.
    const QByteArray padded = QByteArray("pass1234!") + QByteArray(7, 7); // PKCS#5
    EXPECT_EQ(opened, padded);

    // A short seed is fitted with "0" in front: "00000123" for seed "1234".
    model.setSeed("1234");
    // Left-padding the seed with '0' so its digits at positions 0, 2, 4 and 6 are 0, 0, 0 and 2
    // gives A0C0E0G2.
    const QByteArray shortKey = oddParity("A0C0E0G2");
    EXPECT_EQ(OpenSslCli::desEcb(shortKey, QByteArray::fromBase64(model.getPasswordType2().toLatin1()), true),
              padded);

    // The user-name digest: DES of md5(md5(password) + name) with the first 8 key characters.
    model.setSeed("123456789");
    // The inner digest is 32 lower-case hex characters over the hex MD5 of the password followed
    // by the name.
    const QByteArray inner = OpenSslCli::digestHex("md5", OpenSslCli::digestHex("md5", "pass1234!") + "zhang");
    // 32 is a multiple of 8, so padding adds a whole extra block of eight 8s.
    EXPECT_EQ(OpenSslCli::desEcb(key, QByteArray::fromBase64(model.getPasswordWithUserName("zhang").toLatin1()), true),
              inner + QByteArray(8, 8));
}

TEST_F(PasswordModel, EncryptedPinCodeIsRc4AfterTheDroppedStream) {
    PasswordKeyboardDelegate model;
    typeKeys(model, "246810");
    // There is no challenge code yet, so there is no RC4 key and no output.
    EXPECT_TRUE(model.getEncryptedPinCode().isNull());
    model.setChallengeCode("server-challenge");
    // The RC4 key is the first 16 bytes of the SHA-1 of the challenge text. openssl then discards
    // 1024 keystream bytes before decrypting.
    const QByteArray key = QByteArray::fromHex(OpenSslCli::digestHex("sha1", "server-challenge")).left(16);
    EXPECT_EQ(OpenSslCli::rc4(key, QByteArray::fromBase64(model.getEncryptedPinCode().toLatin1()), 1024),
              QByteArray("246810"));
}

TEST(MaskedPasswordStore, RemovedUnitsAreWiped) {
    MaskedPassword store;
    for (QChar c : QStringLiteral("secret"))
        ASSERT_TRUE(store.append(uint16_t(c.unicode() ^ maskForPosition(store.length()))));
    // plainLatin1 undoes the position masks.
    EXPECT_EQ(store.plainLatin1().view(), "secret");
    // Every stored unit differs from its plain character, so the store never holds the text in the
    // clear.
    for (size_t i = 0; i < 6; ++i) EXPECT_NE(store.maskedUnit(i), QStringLiteral("secret").at(qsizetype(i)).unicode());
    store.removeLast();
    // removeLast zeroes the freed slot, not just the length.
    EXPECT_EQ(store.storage()[5], 0);
    store.clear();
    // clear zeroes the whole backing storage, not only the used part.
    for (uint16_t unit : store.storage()) ASSERT_EQ(unit, 0);
    // The store takes exactly kCapacity units and refuses one more.
    for (size_t i = 0; i < MaskedPassword::kCapacity; ++i) ASSERT_TRUE(store.append(1));
    EXPECT_FALSE(store.append(1));
}

TEST(PasswordModelSecrets, NoFreedBlockKeepsThePassword) {
    // Without OpenSSL's allocations in view, a leak in its buffers would go unseen, so the test
    // stops here.
    ASSERT_TRUE(SecretScan::watchesOpenSsl());
    const TestKeyPair& key = testKey(1024);
    const char password[] = "Zq7marker9x";
    // md5(password) in lower-case hex: the intermediate text of the user-name digest.
    const char innerHex[] = "636a5b9c09901ab2";
    {
        // The scanner looks for the full password, a substring of it, and innerHex in memory
        // released while it lives.
        SecretScan scan({password, "marker9", innerHex});
        // The model is on the heap, so delete releases its blocks inside the scan's scope.
        auto* model = new PasswordKeyboardDelegate;
        for (const char* c = password; *c; ++c)
            model->appendCharacter(uint16_t(uint8_t(*c) ^ maskForPosition(model->textLength())));
        model->setEncryptType(92);
        model->setApplicationPlatformModulus(QString::fromLatin1(key.modulusHex));
        model->setTimestamp(kTime);
        model->setSecureKey("ABCDEFGH");
        model->setSeed("123456789");
        model->setChallengeCode("challenge");
        EXPECT_FALSE(model->getValue().isNull());
        EXPECT_FALSE(model->getMeasureValue().isNull());
        EXPECT_EQ(model->verify(), kPasswordAccepted);
        EXPECT_NE(model->getComplexDegree(), 'E');
        EXPECT_FALSE(model->getPasswordType2().isNull());
        EXPECT_FALSE(model->getPasswordWithUserName("user").isNull());
        EXPECT_FALSE(model->getEncryptedPinCode().isNull());
        // Backspace and clear run before deletion, so their wiping paths are also under the scan.
        model->backspace();
        model->clear();
        delete model;
        // Leaks are read while the scan is still alive, before the closing brace destroys it.
        EXPECT_EQ(scan.leaks(), 0);
    }
}
