/*
 * Tests QXUnionPayXmlParser's merchant XML. A request is built, signed with an MD5 over its fields
 * with kSign appended, triple-DES enciphered under the key set in SetUp, and base64 encoded. The
 * openssl and xmllint command-line tools run through QProcess to decrypt the result on their own
 * and to check that the XML is well formed. Neither tool can be missing: a failed run yields an
 * empty result and the assertion fails. Replies are enciphered with openssl the same way and
 * opened by parserReturnValue into a field map. A key that is not 24 bytes makes building return
 * nothing.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "MerchantOrderService.h"
#include "PurchaseTestSupport.h"
#include "QXUnionPayXmlParser.h"
#include "Strings.h"

namespace {
// 24 Latin1 characters, the key length the cipher test below shows is needed.
const QString kKey = QStringLiteral("6f1d2c9a8b7e4f30a5c6d7e8");
const QString kSign = QStringLiteral("3b8f0c6d2a9e4f71b5c0d8e2a6f4b193");

class MerchantXml : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        // The parser reads its DES key through this override, so every test starts from kKey.
        pf::Strings::setOverride(QLatin1String(QXUnionPayXmlParser::kDesKeyKey), kKey);
    }
    // The sign text in the escaping test shows index 2 is the mobile and index 5 the user name,
    // and index 7 is appended after the last "&". Passing an empty QString gives an empty mobile.
    QStringList order(const QString& name, const QString& mobile = QStringLiteral("13800138000")) const {
        return {"0109876543", "9942002", mobile, "02", "01", name, "5000", kSign};
    }
    // Runs a tool with stdin; its stdout, or a null array when it failed.
    static QByteArray tool(const QString& program, const QStringList& args, const QByteArray& in) {
        QProcess p;
        p.start(program, args);
        p.write(in);
        p.closeWriteChannel();
        // A run past kHangLimitMs or a nonzero exit yields a null array, which callers treat as
        // failure.
        if (!p.waitForFinished(QxTest::kHangLimitMs) || p.exitCode() != 0) return QByteArray();
        return p.readAllStandardOutput();
    }
    static bool wellFormed(const QByteArray& xml) {
        QProcess p;
        p.start(QStringLiteral("xmllint"), {"--noout", "-"});
        p.write(xml);
        p.closeWriteChannel();
        // exitCode is only meaningful after a normal exit, so a crash is rejected by the
        // exitStatus check.
        return p.waitForFinished(QxTest::kHangLimitMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    // -K takes the key in hex: 24 bytes become 48 hex digits, which selects three-key DES-EDE3 in
    // ECB mode, so no IV is passed. -a -A reads the base64 as one unbroken line.
    static QByteArray opensslDecrypt(const QString& base64) {
        return tool(QStringLiteral("openssl"),
                    {"enc", "-d", "-des-ede3", "-K", QString::fromLatin1(kKey.toLatin1().toHex()), "-a", "-A"},
                    base64.toLatin1());
    }
};
} // namespace

TEST_F(MerchantXml, QueryIsSignedEncipheredAndReadableByOpenssl) {
    // The query uses only the first two entries; the empty mobile and amount show the others are
    // ignored. The signed text puts electricCode before userNumber.
    const QStringList p{"0109876543", "9942002", "", "02", "01", "王建国", "", kSign};
    const auto text = QXUnionPayXmlParser().createQueryPostXmlString(p);
    ASSERT_TRUE(text);
    const QByteArray plain = opensslDecrypt(*text);
    const QString sign = QXUnionPayXmlParser::getMD5FromString(QStringLiteral("electricCode=9942002&userNumber=0109876543&") + kSign);
    // Compared byte for byte, so the double space after "sec" and the space before "=" must be
    // kept exactly.
    EXPECT_EQ(QString::fromUtf8(plain),
              QStringLiteral("<?xml version='1.0' encoding='utf-8' ?><sec  version='1.0.0' application ='getElectricity.req'>"
                             "<electricCode>9942002</electricCode><userNumber>0109876543</userNumber><sign>%1</sign></sec>")
                  .arg(sign));
    EXPECT_TRUE(wellFormed(plain));
}

TEST_F(MerchantXml, OrderValuesAreEscapedButSignedRaw) {
    // The name holds all three XML-special characters plus a Chinese one. The mobile is empty, so
    // the empty-element case is covered.
    const QStringList p = order(QStringLiteral("A&B<x>王"), QString());
    const auto text = QXUnionPayXmlParser().createPostXmlStringV102(p);
    ASSERT_TRUE(text);
    const QByteArray plain = opensslDecrypt(*text);
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_TRUE(wellFormed(plain)) << plain.constData();
    // The service reads one userName with the raw value, and an empty mobile element.
    QString application;
    // The merchant order service reads userName back as the raw text. This shows the builder
    // escaped it in the XML and the parser unescaped it.
    const auto fields = sd::MerchantOrderService::fields(plain, &application);
    EXPECT_EQ(application, QStringLiteral("saveElectricOrder.req"));
    EXPECT_EQ(fields.value("userName"), QStringLiteral("A&B<x>王"));
    EXPECT_TRUE(fields.contains("mobile"));
    EXPECT_EQ(fields.value("mobile"), QString());
    EXPECT_EQ(fields.value("orderSources"), QStringLiteral("01"));
    // The signature is over the unescaped name and keeps "mobile=" even when the mobile is empty.
    // Escaping before signing would change the MD5.
    const QString signText = QStringLiteral("orderSources=01&payChannel=02&electricCode=9942002&userNumber=0109876543&"
                                            "userName=A&B<x>王&hasCardReader=02&transType=01&amount=5000&mobile=&") + kSign;
    EXPECT_EQ(QXUnionPayXmlParser::orderSignTextV102(p), signText);
    EXPECT_EQ(fields.value("sign"), QXUnionPayXmlParser::getMD5FromString(signText));
}

TEST_F(MerchantXml, CipherLengthAndFailures) {
    // Padding always adds at least one 8-byte block, so 160 bytes become 168 bytes of ciphertext.
    // 168 bytes base64-encode to 168 / 3 × 4 = 224 characters.
    const QString doc(160, QLatin1Char('a'));
    const auto text = QXUnionPayXmlParser::desEncrypt(doc, kKey.toLatin1());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), 224);
    EXPECT_EQ(QByteArray::fromBase64(text->toLatin1()).size(), 168);
    // A key that is not 24 bytes enciphers nothing: nothing is sent.
    pf::Strings::setOverride(QLatin1String(QXUnionPayXmlParser::kDesKeyKey), QStringLiteral("short"));
    EXPECT_FALSE(QXUnionPayXmlParser().createQueryPostXmlString(order(QStringLiteral("x"))));
}

TEST_F(MerchantXml, RepliesAreOpenedIntoTheirFields) {
    // payableAmount appears twice and respDesc is empty. The map keeps three keys, with the later
    // payableAmount value winning, and the empty element still present as a key.
    const QByteArray xml = "<?xml version='1.0'?><sec><respCode>00000000</respCode><respDesc/><payableAmount>12345</payableAmount>"
                           "<payableAmount>999</payableAmount></sec>";
    const QByteArray reply = tool(QStringLiteral("openssl"),
                                  {"enc", "-des-ede3", "-K", QString::fromLatin1(kKey.toLatin1().toHex()), "-a", "-A"}, xml);
    ASSERT_FALSE(reply.isEmpty());
    const auto fields = QXUnionPayXmlParser().parserReturnValue(reply);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->size(), 3);
    EXPECT_EQ(fields->value("payableAmount"), QStringLiteral("999"));
    // Text that is not base64 and base64 of bytes that do not decrypt under kKey both yield an
    // empty optional, not an empty map.
    EXPECT_FALSE(QXUnionPayXmlParser().parserReturnValue("not base64 !"));
    EXPECT_FALSE(QXUnionPayXmlParser().parserReturnValue(QByteArray("plain text").toBase64()));
}
