/*
 * Checks QXCipher's DES-CBC against the openssl command line in both directions, and checks that
 * it refuses bad keys, lengths, Base64 and IVs. It also checks how the account key is looked up
 * through the strings table. The QXTool tests compare MD5 with md5sum and cover date reformatting,
 * the password rule, the maximum of mixed values and the failure alert. Before every cipher test
 * the fixture overrides the IV and key entries in pf::Strings, so QXCipher and the openssl helper
 * use the same key and IV.
 */
#include <QProcess>
#include "AccountService.h"
#include "AlertView.h"
#include "QXCipher.h"
#include "QXTool.h"
#include "QxTest.h"
#include "Strings.h"

namespace {
// Base64 text, the form EncryptWithKey takes keys in; opensslDes turns it into the hex that -K
// wants.
const QString kKey = "UXgjOHZMMnA=";  // 8 bytes
const QString kIvHex = "3a91c07e5d2b4f68";

// Runs `openssl enc` with the legacy provider on the input; nothing when it fails.
std::optional<QByteArray> opensslDes(bool encrypt, const QString& key, const QByteArray& input) {
    // DES-CBC is only offered by OpenSSL's legacy provider, and naming any provider stops the
    // default one from loading by itself, so both are listed. The Base64 key goes to -K as hex,
    // and the IV is the same hex the fixture gives QXCipher.
    QStringList args{"enc", encrypt ? "-e" : "-d", "-des-cbc", "-provider", "legacy", "-provider", "default",
                     "-K", QString::fromLatin1(QByteArray::fromBase64(key.toLatin1()).toHex()), "-iv", kIvHex};
    QProcess p;
    p.start("openssl", args);
    p.write(input);
    p.closeWriteChannel();
    // A timeout, a failed start or a non-zero exit (for example bad padding when deciphering) all
    // give nullopt, so callers can ASSERT on the optional.
    if (!p.waitForFinished(QxTest::kHangLimitMs) || p.exitCode() != 0) return std::nullopt;
    return p.readAllStandardOutput();
}
}

class CipherTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        // The key override is filed under the service's key text, the entry accountKey() looks up,
        // so accountKey() returns kKey for the whole test, as the last check of
        // AgreesWithOpensslBothWays shows.
        pf::Strings::setOverride("QXCipherIV", kIvHex);
        pf::Strings::setOverride("Tm7pLq2Vx9E=", kKey);
    }
};

TEST_F(CipherTest, AgreesWithOpensslBothWays) {
    for (const QString& text : QStringList{"", "1", "12345678", "123456789", "密码Pa55_word!", QString(100, 'x')}) {
        const auto ours = QXCipher::EncryptWithKey(kKey, text);
        ASSERT_TRUE(ours) << text.toStdString();
        // Padding always adds one to eight bytes. Empty gives 8, "12345678" and "123456789" both
        // give 16, and the mixed text (6 UTF-8 bytes of CJK plus 10 ASCII, 16 in all) gives
        // (16/8+1)*8 = 24.
        EXPECT_EQ(ours->size(), (text.toUtf8().size() / 8 + 1) * 8);
        EXPECT_EQ(opensslDes(false, kKey, *ours), text.toUtf8()) << text.toStdString();

        const auto theirs = opensslDes(true, kKey, text.toUtf8());
        ASSERT_TRUE(theirs);
        // Byte-for-byte equality with openssl pins down cipher, mode, key, IV and padding at once.
        EXPECT_EQ(*theirs, *ours);
        EXPECT_EQ(QXCipher::DecryptWithKey(kKey, *theirs), text.toUtf8());
        // DecryptDataWithKey takes the Base64 text of the cipher rather than its raw bytes.
        EXPECT_EQ(QXCipher::DecryptDataWithKey(kKey, theirs->toBase64()), text.toUtf8());
    }
    EXPECT_EQ(QXCipher::EncryptWithKey(kKey, "")->size(), 8);
    EXPECT_EQ(QXCipher::EncryptWithKey(kKey, "abcdefgh")->size(), 16);
    // The fixture's override under the service key text is what accountKey() returns.
    EXPECT_EQ(QXCipher::accountKey(), kKey);
}

// The service's key is built in, under its own text; a strings table may replace it.
TEST(AccountKeyTest, IsTheServiceKeyTextUnlessTheStringsTableReplacesIt) {
    pf::Strings::clearOverrides();
    EXPECT_EQ(QXCipher::accountKey(), "Tm7pLq2Vx9E=");
    // The built-in key text decodes to eight bytes, the DES key length the cipher requires.
    EXPECT_EQ(QByteArray::fromBase64("Tm7pLq2Vx9E=").size(), 8);
    EXPECT_FALSE(pf::Strings::contains("QXAccountCipherKey"));
    EXPECT_EQ(QXCipher::accountKey(), sd::AccountService::kCipherKey) << "the double deals the service's key";
    pf::Strings::setOverride("Tm7pLq2Vx9E=", "UXgjOHZMMnA=");
    // Overriding the entry named by the key text itself replaces the key, with no separate entry
    // name involved.
    EXPECT_EQ(QXCipher::accountKey(), "UXgjOHZMMnA=");
    pf::Strings::clearOverrides();
}

TEST_F(CipherTest, FailuresGiveNothing) {
    const QByteArray cipher = *QXCipher::EncryptWithKey(kKey, "plain text");
    const QString otherKey = QString::fromLatin1(QByteArray("otherkey").toBase64());
    const auto wrong = QXCipher::DecryptWithKey(otherKey, cipher);
    // With a wrong key the padding check may fail, or it may pass by chance on garbage, so either
    // outcome is accepted as long as the plaintext does not come back.
    EXPECT_TRUE(!wrong || *wrong != "plain text");

    // "plain text" is 10 bytes and ciphers to 16; dropping one byte leaves 15, which is refused.
    EXPECT_EQ(QXCipher::DecryptWithKey(kKey, cipher.left(cipher.size() - 1)), std::nullopt) << "not a multiple of 8";
    EXPECT_EQ(QXCipher::DecryptWithKey(kKey, {}), std::nullopt);
    EXPECT_EQ(QXCipher::DecryptDataWithKey(kKey, "not*base64!"), std::nullopt);
    // A key decoding to a length other than eight bytes gives nullopt instead of being padded or
    // cut.
    EXPECT_EQ(QXCipher::EncryptWithKey("c2hvcnQ=", "x"), std::nullopt) << "key of 5 bytes";
    EXPECT_EQ(QXCipher::EncryptWithKey("%%%%", "x"), std::nullopt) << "key not Base64";
    EXPECT_EQ(QXCipher::EncryptWithKey(QString(), "x"), std::nullopt);

    // Base64 with line breaks (as MIME encoders write it) still reads.
    QByteArray wrapped = QXCipher::EncryptWithKey(kKey, QString(80, 'y'))->toBase64();
    // 80 bytes cipher to 88, which is 120 Base64 characters; the reader must skip a CRLF after the
    // 76th character and a trailing newline.
    wrapped.insert(76, "\r\n");
    EXPECT_EQ(QXCipher::DecryptDataWithKey(kKey, wrapped + "\n"), QString(80, 'y').toUtf8());

    // Without the deployment's IV nothing is enciphered.
    pf::Strings::setOverride("QXCipherIV", "");
    EXPECT_EQ(QXCipher::EncryptWithKey(kKey, "x"), std::nullopt);
    // Four hex digits are two bytes, too few for an eight-byte IV, so they are refused like an
    // empty IV.
    pf::Strings::setOverride("QXCipherIV", "0011");
    EXPECT_EQ(QXCipher::EncryptWithKey(kKey, "x"), std::nullopt);
}

class ToolTest : public QxTest {};

TEST_F(ToolTest, Md5MatchesMd5sum) {
    for (const QString& text : QStringList{"", "abc", "13800138000passwordword", "电力客户服务 96789"}) {
        QProcess p;
        p.start("md5sum");
        p.write(text.toUtf8());
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(QxTest::kHangLimitMs));
        // md5sum prints the digest, spaces and a dash for standard input; the first
        // space-separated field is the digest.
        const QString expected = QString::fromLatin1(p.readAllStandardOutput()).section(' ', 0, 0);
        EXPECT_EQ(QXTool::getMD5FromString(text), expected) << text.toStdString();
        EXPECT_EQ(expected.size(), 32);
    }
}

TEST_F(ToolTest, DatesKeepTwentyFourHours) {
    struct Case { QString in, full, day, year, month; };
    const QList<Case> cases{
        {"2024-03-05 00:07:09", "2024.03.05/00:07", "05日", "2024.03.05", "03月"},
        {"2024-03-05 12:30:00", "2024.03.05/12:30", "05日", "2024.03.05", "03月"},
        {"2024-12-31 13:05:59", "2024.12.31/13:05", "31日", "2024.12.31", "12月"},
        {"2025-01-01 23:59:59", "2025.01.01/23:59", "01日", "2025.01.01", "01月"},
    };
    for (const auto& c : cases) {
        // Hours stay 00 to 23, so 13:05 is kept as 13:05, and seconds are dropped.
        EXPECT_EQ(QXTool::toolDateFormatterWithISODateString(c.in), c.full) << c.in.toStdString();
        EXPECT_EQ(QXTool::dateToDayWithISODateString(c.in), c.day);
        EXPECT_EQ(QXTool::dateToYearWithISODateString(c.in), c.year);
        EXPECT_EQ(QXTool::dateToMonthWithISODateString(c.in), c.month);
    }
    for (const QString& bad : QStringList{"", "2024-03-05", "2024/03/05 10:00:00", "2024-13-05 10:00:00", "2024-03-05 24:00:00", "yesterday"}) {
        // A missing time, slashes, month 13, hour 24 or free text all give an empty string rather
        // than a guessed date.
        EXPECT_TRUE(QXTool::toolDateFormatterWithISODateString(bad).isEmpty()) << bad.toStdString();
        EXPECT_TRUE(QXTool::dateToMonthWithISODateString(bad).isEmpty()) << bad.toStdString();
    }
}

TEST_F(ToolTest, PasswordRule) {
    const QList<QPair<QString, bool>> cases{
        {"abc123", true}, {"abc_@#", true}, {"123!!!", true}, {"Ab1_@#!xyzXYZ123", true},
        {"abcdef", false}, {"123456", false}, {"@@@###", false}, {"ab12", false}, {"ab123", false},
        {"abcdefgh123456789", false}, {"abc 123", false}, {"abcé123", false}, {"abc123\n", false},
        {"abc-123", false}, {"", false}, {"١٢٣abc", false},
    };
    // The cases fix the rule: 6 to 16 characters ("ab123" and the 17-character case fail), drawn
    // from ASCII letters, digits and the symbols _ @ # !, with at least two of those three kinds.
    // Hyphen, space, accented letters, newline and non-ASCII digits are refused.
    for (const auto& c : cases) EXPECT_EQ(QXTool::toolValidatePassword(c.first), c.second) << c.first.toStdString();
}

TEST_F(ToolTest, MaxNumberAndAlert) {
    // Numbers and numeric strings compare as numbers: "12.5" beats 7.25 and 3, and "-2" loses to
    // -1.
    EXPECT_DOUBLE_EQ(QXTool::getMaxNumber({QVariant(3), QVariant("12.5"), QVariant(7.25)}), 12.5);
    EXPECT_DOUBLE_EQ(QXTool::getMaxNumber({QVariant("-2"), QVariant(-1)}), -1);
    // The expected value is 0.1 rounded to float, so the maximum passes through single precision.
    EXPECT_DOUBLE_EQ(QXTool::getMaxNumber({QVariant("0.1")}), double(0.1f));

    QXTool::FailAlertView("消息");
    // The alert is read back as the topmost AlertView, with its fixed title and a single button.
    auto* alert = pf::AlertView::topmost();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "信息提示");
    EXPECT_EQ(alert->message(), "消息");
    EXPECT_EQ(alert->buttons(), QStringList({"确定"}));
}
