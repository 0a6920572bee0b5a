/*
 * Checks two account records. The first is the XML registration body that QXQxUser::Getxmlstr
 * builds from a user's fields plus a timestamp, a check code and a recommender number. The second
 * is QXUserConsRela, with its row constructor and the purchase organisation number derived from
 * ORGNO and KGORGNO. The registration tests compare exact bytes, including the CRLF breaks and the
 * missing break between password and timestamp. Escaped values are then read back through the
 * external xmllint tool, so escaping is judged by a separate parser.
 */
#include <QProcess>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include "QxTest.h"
#include "QXQxUser.h"
#include "QXUserConsRela.h"

namespace {

// Sets the fields the expected body shows. The phone appears twice in it, as id and as tel, and
// the document number appears as cardid. Name and password can be overridden so that markup can be
// fed into the body.
QXQxUser registrant(const QString& name = QStringLiteral("王建国"), const QString& password = QStringLiteral("demo1234")) {
    QXQxUser u;
    u.setUSER_NAME(name);
    u.setUSER_PHONE(QStringLiteral("13800138000"));
    u.setUSER_DOCUMENTS(QStringLiteral("110101199003071234"));
    u.setUSER_PASSWORD(password);
    return u;
}

// Reads one element's text back with an independent XML reader.
QString xmllintValue(const QByteArray& xml, const QString& element) {
    // The temporary file is removed when this function returns, so xmllint must finish reading it
    // first. The waitForFinished call below ensures that. EXPECT is used rather than ASSERT
    // because ASSERT cannot return from a function that returns a value.
    QTemporaryFile f;
    EXPECT_TRUE(f.open());
    f.write(xml);
    f.flush();
    QProcess p;
    // string(/content/x) yields the element's text with entities resolved, so an escaped ampersand
    // comes back as a plain one.
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), QStringLiteral("string(/content/%1)").arg(element), f.fileName()});
    EXPECT_TRUE(p.waitForFinished(QxTest::kHangLimitMs));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    // A single trailing newline from the tool's output is dropped, so it is not compared as part
    // of the value.
    if (out.endsWith(QLatin1Char('\n'))) out.chop(1);
    return out;
}

} // namespace

TEST(RegistrationBody, OrdinaryValuesGiveTheTemplateByteForByte) {
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"
        "<content type=\"map\">\r\n"
        "<id>13800138000</id>\r\n"
        "<name>\xe7\x8e\x8b\xe5\xbb\xba\xe5\x9b\xbd</name>\r\n"
        "<tel>13800138000</tel>\r\n"
        "<cardid>110101199003071234</cardid>\r\n"
        "<password>demo1234</password><timestamp>20240301120000</timestamp>\r\n"
        "<authcode>246810</authcode>\r\n"
        "<recommandtel>13900139000</recommandtel></content>";
    // Converting to UTF-8 lets the name be compared against the escaped bytes of the expected
    // literal.
    EXPECT_EQ(registrant().Getxmlstr("20240301120000", "246810", "13900139000").toUtf8(), expected);
}

TEST(RegistrationBody, EmptyCheckCodeAndRecommenderGiveEmptyElements) {
    const QString xml = registrant().Getxmlstr("20240301120000", "", "");
    EXPECT_TRUE(xml.contains("\r\n<authcode></authcode>\r\n<recommandtel></recommandtel></content>"));
    // The body ends right at the closing content tag, with no line break after it.
    EXPECT_FALSE(xml.endsWith("\n"));
}

TEST(RegistrationBody, MarkupInValuesIsEscapedAndReadsBackUnchanged) {
    const QString name = QStringLiteral("A&B <x> \"q\" 'a'");
    const QString password = QStringLiteral("p&<>\"'1");
    const QString xml = registrant(name, password).Getxmlstr("20240301120000", "1&2", "<t>");
    // All five XML special characters are replaced by entities, the single quote included.
    EXPECT_TRUE(xml.contains("<name>A&amp;B &lt;x&gt; &quot;q&quot; &apos;a&apos;</name>"));
    const QByteArray bytes = xml.toUtf8();
    EXPECT_EQ(xmllintValue(bytes, "name"), name);
    EXPECT_EQ(xmllintValue(bytes, "password"), password);
    EXPECT_EQ(xmllintValue(bytes, "authcode"), "1&2");
    EXPECT_EQ(xmllintValue(bytes, "recommandtel"), "<t>");
}

TEST(AccountRecord, RowConstructorKeepsColumnsAndHasNoDeviceToken) {
    // The row id comes first, then the ten text columns in the order checked below. No argument
    // sets the device token.
    const QXQxUser u(7, "doc", "name", "org", "phone", "pwd", "sign", "isp", "isn", "exp", "area");
    EXPECT_EQ(u.GetRowId(), 7);
    EXPECT_EQ(QStringList({u.USER_DOCUMENTS(), u.USER_NAME(), u.USER_ORG(), u.USER_PHONE(), u.USER_PASSWORD(),
                           u.USER_SIGN(), u.USER_IS_PASSWOED(), u.USER_IS_NOTLOGO(), u.USER_EXPRIE_DATE(),
                           u.USER_AREA()}),
              QStringList({"doc", "name", "org", "phone", "pwd", "sign", "isp", "isn", "exp", "area"}));
    EXPECT_TRUE(u.USER_DIVICETOKEN().isEmpty());
    // A default-built record has row id 0.
    EXPECT_EQ(QXQxUser().GetRowId(), 0);
}

TEST(BoundCustomerRecord, PurchaseOrganisationNumber) {
    struct Case { const char* orgno; const char* kgorgno; const char* expected; };
    // Together the cases fix the rule. An ORGNO starting 99420 gives its first 7 characters, or
    // the whole of it when shorter. Otherwise a KGORGNO of 6 or more characters is used. Otherwise
    // the result is the first 5 characters of ORGNO.
    const Case cases[] = {
        {"9942001", "994200101", "9942001"},       // 99420, 7 characters: whole, KGORGNO not consulted
        {"99420020301", "994200101", "9942002"},   // 99420, 8 or more: first 7
        {"99420", "", "99420"},                    // 99420, short: whole
        {"9942101", "994210101", "994210101"},     // KGORGNO of 6 or more wins
        {"9942101", "994210", "994210"},
        {"9942101", "99421", "99421"},             // KGORGNO of exactly 5 passed over: first 5 of ORGNO
        {"9942101", "", "99421"},                  // KGORGNO missing in the reply
        {"12345", "", "12345"},                    // 5 or fewer: whole
        {"123456", "", "12345"},
    };
    for (const Case& c : cases) {
        QXUserConsRela r;
        r.setORGNO(c.orgno);
        r.setKGORGNO(c.kgorgno);
        // The streamed pair names the failing case in the message.
        EXPECT_EQ(r.getBuyOrgNO(), QString(c.expected)) << c.orgno << " / " << c.kgorgno;
    }
}

TEST(BoundCustomerRecord, RowConstructorSetsEightFieldsOnly) {
    // Eight arguments set the row id and seven columns; the five columns checked empty below have
    // no parameter.
    const QXUserConsRela r(3, "1", "0101234567", "name", "order", "addr", "9942101", "994210101");
    EXPECT_EQ(r.GetRowId(), 3);
    EXPECT_EQ(QStringList({r.USERNO(), r.CONSNO(), r.CONSNAME(), r.RELAORDER(), r.ELECADDR(), r.ORGNO(), r.KGORGNO()}),
              QStringList({"1", "0101234567", "name", "order", "addr", "9942101", "994210101"}));
    EXPECT_TRUE(r.PREPAYMODE().isEmpty() && r.ISDEFAULT().isEmpty() && r.REQUESTSATES().isEmpty()
                && r.ORGNAME().isEmpty() && r.BLONGCITY().isEmpty());
    EXPECT_EQ(QXUserConsRela().GetRowId(), 0);
}
