/*
 * Tests the business-acceptance request layer against the scripted test service. Each case drives
 * a fresh dao through a Recorder delegate and waits for the answer. It then compares the last
 * recorded request's method, path and selected headers with an expected string. Signed requests
 * are checked by recomputing the md5 digest from the session key, the request's own values and a
 * localized salt word, so a changed salt or concatenation order fails the comparison. Save and
 * purchase bodies are also deciphered and compared with the XML builders, and failure tests check
 * the text the listener receives.
 */
#include <QRegularExpression>
#include "QXBusiAcceptDAO.h"
#include "QXCipher.h"
#include "ServicesTestSupport.h"
#include "Strings.h"

namespace {
// Keeps only the six headers these requests set, as name=value in the order they were sent, so the
// expected strings pin header order but ignore others such as Content-Type.
QStringList headerLine(const sd::Request& r) {
    QStringList out;
    for (const auto& h : r.headers) {
        const QString name = QString::fromLatin1(h.first);
        if (name == "session_key" || name == "signcode" || name == "tel" || name == "type" || name == "orgno" ||
            name == "noticeid")
            out << name + "=" + QString::fromUtf8(h.second);
    }
    return out;
}

// Fills every field the application XML reads; homephone is an empty string, which the save test
// expects to come out as empty text, whereas a missing key comes out as (null).
QXTextMap applicationValues() {
    return {{"cons_name", "王芳"},        {"mobile", "13912345678"}, {"homephone", ""},
            {"province", "990000"},      {"city", "990100"},        {"county", "990101"},
            {"township", "99010101"},    {"addr", "南池子大街12号"}, {"cons_sort_code", "01"},
            {"cert_type_code", "01"},    {"cert_name", "居民身份证"}, {"cert_no", "110101199001011234"},
            {"reason", "新装"}};
}
} // namespace

class BusiAcceptDAOTest : public ServicesTest {
protected:
    // Sends with a fresh object and returns "METHOD path | headers" of what went out.
    QString sent(const std::function<void(QXBusiAcceptDAO&)>& send) {
        // A fresh dao and Recorder per call, with the request log cleared first, so the last
        // recorded request is the one this send made.
        QXBusiAcceptDAO dao;
        Recorder r;
        dao.setDelegate(&r);
        service->clearRequests();
        send(dao);
        await(r);
        // A send that goes out nowhere, such as a refused region request, yields a readable value
        // that fails the comparison.
        if (service->requests().isEmpty()) return QStringLiteral("<nothing>");
        const sd::Request& q = service->requests().last();
        // Strips the REST base path, which is rest() with nothing appended, so
        // ".../business/code/all" compares as "business/code/all".
        return QString::fromLatin1(q.method) + " " + q.path.mid(rest(QString()).size()) + " | " +
               headerLine(q).join(QLatin1Char(' '));
    }
    // Salts are read as localized strings, which is why overriding one (as the wrong-signature
    // test does) changes the digest the dao sends.
    QString word(const char* key) { return pf::Strings::localized(QString::fromLatin1(key)); }
};

TEST_F(BusiAcceptDAOTest, EveryRequestGoesOutWithItsMethodPathAndHeadersInOrder) {
    const QString k = sessionKey;
    // Fetch signature is md5(session key + id + fetch salt): for list page "1" that is md5(k + "1"
    // + salt), for record 7001 md5(k + "7001" + salt).
    const QString fetch1 = tool::md5sum((k + "1" + word(QXBusiAcceptDAO::kFetchSaltKey)).toUtf8());
    const QString fetch7 = tool::md5sum((k + "7001" + word(QXBusiAcceptDAO::kFetchSaltKey)).toUtf8());
    // The region digest holds no session key: md5(prefix + type + parent code), here prefix + "03"
    // + "990100". It goes out in the session_key header, and the "x" passed as key is not sent.
    const QString region = tool::md5sum((word(QXBusiAcceptDAO::kRegionPrefixKey) + "03990100").toUtf8());
    const struct { std::function<void(QXBusiAcceptDAO&)> send; QString expected; } cases[] = {
        {[](QXBusiAcceptDAO& d) { d.RequestData("x", "03", "990100"); },
         "GET business/addr/03/990100 | session_key=" + region},
        {[k](QXBusiAcceptDAO& d) { d.RequestDataV1(k, "all", "whatever"); }, "GET business/code/all | session_key=" + k},
        {[k](QXBusiAcceptDAO& d) { d.RequestDataV1(k, "04", "990101"); }, "GET business/addr/04/990101 | session_key=" + k},
        {[k](QXBusiAcceptDAO& d) { d.GetBusiDataList(k, "1"); },
         "GET business/acceptlist/1 | session_key=" + k + " signcode=" + fetch1},
        {[k](QXBusiAcceptDAO& d) { d.GetBusiData(k, "7001"); },
         "GET business/accept/7001 | session_key=" + k + " signcode=" + fetch7},
        {[k](QXBusiAcceptDAO& d) { d.GetBusiPic(k, "7001"); }, "GET business/image/7001 | session_key=" + k},
        {[k](QXBusiAcceptDAO& d) { d.RequstConsInform(k, "0101234567"); },
         "GET newbusi/reqconsinfo/0101234567 | session_key=" + k},
        {[](QXBusiAcceptDAO& d) { d.RequestNoticeData("x", "99421"); }, "GET contentmanage/notice | orgno=99421"},
        {[k](QXBusiAcceptDAO& d) { d.RequestMyPowerCut(k); }, "GET contentmanage/mynotice | session_key=" + k},
        {[k](QXBusiAcceptDAO& d) { d.AddPowerOffFocus(k, "n1"); }, "PUT notice/focus/0 | session_key=" + k + " noticeid=n1"},
        {[k](QXBusiAcceptDAO& d) { d.removePowerOffFocus(k, "n1"); },
         "DELETE notice/focus/0 | session_key=" + k + " noticeid=n1"},
        // A missing session key leaves its header out.
        {[](QXBusiAcceptDAO& d) { d.RequestDataV1(QString(), "02", "990000"); }, "GET business/addr/02/990000 | "},
    };
    // Each case gets its own dao, so one case's request cannot be mistaken for another's.
    for (const auto& c : cases) EXPECT_EQ(sent(c.send), c.expected);
}

// The digest-signed form sends nothing for the county type "04" or for "all", and no delegate call
// follows. The test therefore runs until idle instead of awaiting an answer that never comes.
TEST_F(BusiAcceptDAOTest, RegionListsSignedByDigestSendOnlyCitiesAndCounties) {
    for (const char* type : {"04", "all"}) {
        QXBusiAcceptDAO dao;
        Recorder r;
        dao.setDelegate(&r);
        service->clearRequests();
        dao.RequestData("x", QString::fromLatin1(type), "990101");
        runUntilIdle();
        EXPECT_TRUE(r.calls.isEmpty()) << type;
        EXPECT_TRUE(service->requests().isEmpty()) << type;
    }
}

// Without "bussid", SaveData PUTs business/accept signed with md5(key + mobile + cert_no + new
// salt). Once "bussid" is present, it POSTs business/accept/<bussid> signed with md5(key + bussid
// + cert_no + update salt).
TEST_F(BusiAcceptDAOTest, SaveChoosesNewOrUpdateWithItsDigestAndTheSameEncipheredXml) {
    const QXTextMap values = applicationValues();
    const QString newSign = tool::md5sum((sessionKey + "13912345678" + "110101199001011234" +
                                          word(QXBusiAcceptDAO::kNewSaltKey)).toUtf8());
    EXPECT_EQ(sent([&](QXBusiAcceptDAO& d) { d.SaveData(sessionKey, values); }),
              "PUT business/accept | session_key=" + sessionKey + " signcode=" + newSign);
    // Deciphered with openssl, using the base64-decoded account key and the account IV, so the
    // body is checked by an implementation outside the dao.
    const QByteArray newBody = service->requests().last().body;
    // The body is the DES-CBC cipher of the XML, as openssl reads it.
    const QString plain = tool::openSslDecipher(newBody, QByteArray::fromBase64(QXCipher::accountKey().toLatin1()),
                                                account->cipherIv());
    EXPECT_EQ(plain, QXBusiXmlBody::application(values));
    EXPECT_TRUE(tool::xmlWellFormed(plain.toUtf8()));
    // operate_status "01" is written by the builder although the values hold no such key.
    EXPECT_EQ(tool::xpath(plain.toUtf8(), "string(/content/operate_status)"), "01");
    EXPECT_EQ(tool::xpath(plain.toUtf8(), "string(/content/homephone)"), "");
    // The service stored exactly one application under the demo phone from the PUT above.
    ASSERT_EQ(busi->applications(sd::AccountService::kDemoPhone).size(), 1);

    QXTextMap amended = values;
    amended.insert("bussid", "7001");
    const QString updateSign = tool::md5sum((sessionKey + "7001" + "110101199001011234" +
                                             word(QXBusiAcceptDAO::kUpdateSaltKey)).toUtf8());
    EXPECT_EQ(sent([&](QXBusiAcceptDAO& d) { d.SaveData(sessionKey, amended); }),
              "POST business/accept/7001 | session_key=" + sessionKey + " signcode=" + updateSign);
    // The update body is the cipher of the amended map's XML, bussid included.
    EXPECT_EQ(decipher(service->requests().last().body), QXBusiXmlBody::application(amended));
}

// ConfirmApplyNetBuyPower PUTs newbusi/buyreq/<consumer number> with the tel header; the body is
// the cipher of netBuy(values).
TEST_F(BusiAcceptDAOTest, OnlinePurchaseSendsTelAndTheCipherOfItsXmlOrOfABlank) {
    const QXTextMap values{{"consname", "张伟"}, {"provincecode", "990000"}, {"contactnumber", "13800138000"}};
    EXPECT_EQ(sent([&](QXBusiAcceptDAO& d) { d.ConfirmApplyNetBuyPower(sessionKey, "13800138000", "0101234567", values); }),
              "PUT newbusi/buyreq/0101234567 | session_key=" + sessionKey + " tel=13800138000");
    const QString xml = decipher(service->requests().last().body);
    EXPECT_EQ(xml, QXBusiXmlBody::netBuy(values));
    // Keys missing from the values, city and contactname here, become the text "(null)".
    EXPECT_EQ(tool::xpath(xml.toUtf8(), "string(/content/city)"), "(null)");
    EXPECT_EQ(tool::xpath(xml.toUtf8(), "string(/content/contactname)"), "(null)");
    // mobile is filled from contactnumber.
    EXPECT_EQ(tool::xpath(xml.toUtf8(), "string(/content/mobile)"), "13800138000");

    // An empty map sends the cipher of a single space instead of an empty document.
    sent([&](QXBusiAcceptDAO& d) { d.ConfirmApplyNetBuyPower(sessionKey, "1", "0101234567", {}); });
    EXPECT_EQ(decipher(service->requests().last().body), " ");
}

// The picture text goes out unchanged as the body, with the upload type in the "type" header.
TEST_F(BusiAcceptDAOTest, PhotographGoesAsItsTextWithTheUploadType) {
    EXPECT_EQ(sent([&](QXBusiAcceptDAO& d) { d.PostBusiPic(sessionKey, "7001", "/9j/AAAA", "add"); }),
              "POST business/pic/7001 | session_key=" + sessionKey + " type=add");
    EXPECT_EQ(service->requests().last().body, "/9j/AAAA");
    EXPECT_EQ(service->requests().last().header("Content-Type"), "application/x-www-form-urlencoded");
}

// The listener sees "failed:<status>": 404 for the scripted empty reply, 0 when no answer comes
// before the time-out.
TEST_F(BusiAcceptDAOTest, FailuresReachTheListenerAsTheRequestLayerNamesThem) {
    service->script("GET", rest("business/code/all"), sd::Reply::empty(), 1);
    QXBusiAcceptDAO dao;
    Recorder r;
    dao.setDelegate(&r);
    dao.RequestDataV1(sessionKey, "all", "990000");
    EXPECT_EQ(await(r), "failed:404");
    service->script("GET", rest("business/code/all"), sd::Reply::noAnswer(), 1);
    service->clearRequests();
    dao.RequestDataV1(sessionKey, "all", "990000");
    // Waits until the request is recorded before moving the clock, so the time-out starts from a
    // request actually sent.
    ASSERT_TRUE(waitUntil([this] { return service->requests().size() == 1; }));
    advance(45); // the time-out
    EXPECT_EQ(r.calls.last(), "failed:0");
}

// Values holding "]]>", "<" or "&" must leave both builders' output well-formed and read back byte
// for byte through xpath.
TEST(BusiXmlBody, TypedTextCannotBreakTheDocumentAndOrdinaryTextStaysByteForByte) {
    const QXTextMap nasty{{"cons_name", "A]]>B<x>&"}, {"addr", "路<1>&号]]>"}, {"cert_no", "1<2&3>"},
                          {"reason", "新装 & 增容"}, {"mobile", "139"}};
    for (const QString& xml : {QXBusiXmlBody::application(nasty), QXBusiXmlBody::netBuy({{"consname", "]]>"},
                                                                                        {"cert_no", "a&b"}})})
        EXPECT_TRUE(tool::xmlWellFormed(xml.toUtf8())) << xml.toStdString();
    const QByteArray xml = QXBusiXmlBody::application(nasty).toUtf8();
    EXPECT_EQ(tool::xpath(xml, "string(/content/cons_name)"), "A]]>B<x>&");
    EXPECT_EQ(tool::xpath(xml, "string(/content/addr)"), "路<1>&号]]>");
    EXPECT_EQ(tool::xpath(xml, "string(/content/cert_no)"), "1<2&3>");
    EXPECT_EQ(tool::xpath(xml, "string(/content/reason)"), "新装 & 增容");

    const QXTextMap plain{{"cons_name", "王芳"}, {"mobile", "13912345678"}};
    // Exact output: fields in fixed order, missing keys as "(null)" (inside CDATA for addr), and
    // operate_status "01" last.
    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><content type=\"map\"><cons_name><![CDATA[王芳]]></cons_name>"
        "<mobile>13912345678</mobile><homephone>(null)</homephone><province>(null)</province><city>(null)</city>"
        "<county>(null)</county><township>(null)</township><addr><![CDATA[(null)]]></addr>"
        "<cons_sort_code>(null)</cons_sort_code><cert_type_code>(null)</cert_type_code><cert_name>(null)</cert_name>"
        "<cert_no>(null)</cert_no><reason>(null)</reason><operate_status>01</operate_status></content>");
    EXPECT_EQ(QXBusiXmlBody::application(plain), expected);
}

// With every session expired, the digest-signed region request still succeeds, and each parsed
// entry carries its org_no.
TEST_F(BusiAcceptDAOTest, SignedRegionListsNeedNoLoginAndCarryTheOrganisation) {
    account->expireSessions();
    QXBusiAcceptDAO dao;
    Recorder r;
    dao.setDelegate(&r);
    dao.RequestData(QString(), "03", "990100");
    const QString reply = await(r).mid(QStringLiteral("success:").size());
    const auto parsed = QXBusiAcceptDAO::ParseRequestData(reply.toUtf8());
    ASSERT_TRUE(parsed && parsed->addr);
    ASSERT_EQ(parsed->addr->size(), 3);
    EXPECT_EQ(parsed->addr->first(), (QXTextMap{{"code", "990101"}, {"value", "东城区"}, {"type", "03"}, {"org_no", "9942101"}}));
    // With a dead session key instead of the digest the service refuses.
    dao.RequestDataV1(sessionKey, "03", "990100");
    // mid(8) drops the "success:" prefix; the same region asked with the dead session key comes
    // back "sessionisold".
    EXPECT_EQ(QXBusiAcceptDAO::ParseRequestData(await(r).mid(8).toUtf8())->result, "sessionisold");
}

TEST_F(BusiAcceptDAOTest, TheServiceRefusesAWrongSignature) {
    // A wrong fetch salt makes the signcode mismatch, and the service answers "parametererror"
    // inside a successful reply.
    pf::Strings::setOverride(QString::fromLatin1(QXBusiAcceptDAO::kFetchSaltKey), "wrongsaltwrongs");
    QXBusiAcceptDAO dao;
    Recorder r;
    dao.setDelegate(&r);
    dao.GetBusiDataList(sessionKey, "1");
    EXPECT_EQ(QXBusiAcceptDAO::ParseRequestData(await(r).mid(8).toUtf8())->result, "parametererror");
}
