/*
 * Exercises how the wallet request builders turn fields into a JSON envelope with header and data
 * members, and how WalvexHttpPostRequest form-encodes it. The results are checked against the sd
 * fake service and against a Python reader run through the fixture's python helper. The
 * anonymous-namespace helpers parse the envelope text held under the single "data" parameter. They
 * also recover the order of its data keys from that text, because QJsonObject keeps its keys
 * sorted. The tests cover escaping, form body layout, header members for each session state, each
 * builder's key order and values, builders refusing missing secrets, and the service refusing
 * loosely encoded bodies.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include "WalletTest.h"
#include "WalvexAddress.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexUserEntity.h"

namespace {

using B = WalvexBuildJsonString;

// Parses the envelope text stored under the "data" parameter. Malformed text gives an empty
// object, since QJsonDocument::fromJson then returns a null document whose object() is empty.
QJsonObject envelopeOf(const WalvexParams& params) {
    return QJsonDocument::fromJson(params.value("data").toUtf8()).object();
}

// The data keys in the order the envelope text writes them.
QStringList dataKeysInTextOrder(const WalvexParams& params) {
    const QString text = params.value("data");
    // Positions are measured from the first "data" token, so key names that appear earlier in the
    // text, such as header members, are not counted.
    const int dataAt = text.indexOf("\"data\"");
    QStringList keys = envelopeOf(params).value("data").toObject().keys();
    // Keys sort by the offset of their first quoted occurrence after that token. For example, with
    // ..."data": {"USRID": ..., "REG_EMAIL": ...}, USRID is found earlier and sorts first. This
    // gives back the builder's order instead of the alphabetical order that keys() returns.
    std::sort(keys.begin(), keys.end(), [&](const QString& a, const QString& b) {
        return text.indexOf('"' + a + '"', dataAt) < text.indexOf('"' + b + '"', dataAt);
    });
    return keys;
}

// Empty subclass, so these tests run under their own suite name while sharing WalletTest's setup.
class EnvelopeTest : public WalletTest {};

TEST_F(EnvelopeTest, EscapesEveryByteButTheUnreservedOnesLikeAnIndependentEncoder) {
    // The table mixes unreserved characters, brackets, reserved punctuation, control characters,
    // JSON specials, the percent sign, multibyte text and DEL, so each class of byte is compared
    // with Python's output.
    const QStringList table{"abcXYZ019-_.~[]", " ", ":", "/?&=;+!@#$()',*", "\n\t\r", "\"{}\\", "%", "中文 钱包",
                            "é", "<>|^`", "\x7f"};
    // urllib.parse.quote with safe='[]' leaves only letters, digits, -_.~ and the square brackets
    // unescaped. It encodes every other UTF-8 byte as uppercase %XX. The JSON array carries the
    // table to Python and back unchanged.
    const QString oracle = python(
        "import json,sys,urllib.parse\n"
        "print(json.dumps([urllib.parse.quote(s.encode('utf-8'), safe='[]') for s in json.load(sys.stdin)]))",
        QJsonDocument(QJsonArray::fromStringList(table)).toJson());
    const QJsonArray expected = QJsonDocument::fromJson(oracle.toUtf8()).array();
    // A size mismatch means the Python run did not produce one result per entry, so its output is
    // printed and the test stops before indexing past expected.
    ASSERT_EQ(expected.size(), table.size()) << oracle.toStdString();
    for (int i = 0; i < table.size(); ++i)
        EXPECT_EQ(WalvexHttpPostRequest::escape(table[i]), expected[i].toString().toLatin1()) << table[i].toStdString();
    // Two fixed points that hold without Python: a blank becomes %20, never '+', and a colon is
    // escaped rather than left raw.
    EXPECT_EQ(WalvexHttpPostRequest::escape(" "), "%20");
    EXPECT_EQ(WalvexHttpPostRequest::escape(":"), "%3A");
}

TEST_F(EnvelopeTest, FormBodyOrdersByNameAndWritesANameWithoutValueAlone) {
    // Pairs are written sorted by name whatever order they are given in, and values are escaped as
    // above. A null value drops the '=', so c appears alone at the end.
    EXPECT_EQ(WalvexHttpPostRequest::formBody({{"b", "2 3"}, {"a", "x"}, {"c", QString()}}), "a=x&b=2%203&c");
}

TEST_F(EnvelopeTest, QueryDataGoesOutAsOneEscapedFieldWithItsLengthAndType) {
    // Sends the time envelope to querydata through the fake service, whose lastRequest then holds
    // the raw HTTP request for inspection.
    ASSERT_TRUE(call(B::getServicerTimeJsonString(), WalvexCatalogue::kQueryData));
    const sd::Request* r = service.lastRequest();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->path, "/shopmobilepay/rest/othermob/querydata.dom");
    EXPECT_EQ(r->header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    // Content-Length must count the body bytes as sent, which are longer than the envelope text
    // once it is escaped.
    EXPECT_EQ(r->header("Content-Length").toInt(), r->body.size());
    ASSERT_TRUE(r->body.startsWith("data="));
    // A single '=' shows the envelope went out as one field, because any '=' inside the JSON had
    // to be escaped.
    EXPECT_EQ(r->body.count('='), 1);
    // After the five bytes of "data=", each byte must be an unreserved mark, a bracket, a percent
    // sign, or a letter or digit.
    for (const char c : r->body.mid(5))
        EXPECT_TRUE(QByteArray("-_.~[]%").contains(c) || QChar(c).isLetterOrNumber()) << c;
    // An independent reader sees the pretty-printed envelope.
    const QString decoded = python("import sys,urllib.parse,json\n"
                                   "t=urllib.parse.unquote(sys.stdin.read()[5:],errors='strict')\n"
                                   "o=json.loads(t)\n"
                                   "print(json.dumps({'lines': t.count(chr(10)), 'data': o['data']}))",
                                   QString::fromLatin1(r->body));
    const QJsonObject o = QJsonDocument::fromJson(decoded.toUtf8()).object();
    // More than four newlines rules out a compact one-line JSON form.
    EXPECT_GT(o.value("lines").toInt(), 4);
    EXPECT_EQ(o.value("data").toObject(), (QJsonObject{{"DATA_TYPE", "01"}}));
}

TEST_F(EnvelopeTest, HeaderCarriesTheSessionOnlyWhenTheEntityHoldsOne) {
    // Each case sets the session held by the singleton entity and lists the header members
    // expected. With no session there is no SESSIONID member, while any held value, even empty
    // text, adds one.
    struct Case {
        std::optional<QString> session;
        QStringList members;
    } cases[] = {
        {std::nullopt, {"PLAT", "CLIENTVERSION", "APPVERSION", "SDKVERSION"}},
        {QString("S123"), {"PLAT", "SESSIONID", "CLIENTVERSION", "APPVERSION", "SDKVERSION"}},
        {QString(""), {"PLAT", "SESSIONID", "CLIENTVERSION", "APPVERSION", "SDKVERSION"}},
    };
    for (const Case& c : cases) {
        // The entity is shared singleton state, so each case overwrites it before building. The
        // last case leaves it holding empty text.
        WalvexUserEntity::Instance().SESSIONID = c.session;
        const QJsonObject header = envelopeOf(B::getServicerTimeJsonString()).value("header").toObject();
        QStringList expected = c.members;
        // Sorted because QJsonObject::keys reports names in sorted order, not in the order they
        // were written.
        expected.sort();
        EXPECT_EQ(header.keys(), expected);
        EXPECT_EQ(header.value("PLAT"), "2");
        EXPECT_EQ(header.value("CLIENTVERSION"), "9.3");
        EXPECT_EQ(header.value("APPVERSION"), "1.0");
        EXPECT_EQ(header.value("SDKVERSION"), "1.0");
        // The session value is compared only when one is held; with none the member must be
        // absent, which the keys check already covers.
        if (c.session) { EXPECT_EQ(header.value("SESSIONID").toString(), *c.session); }
    }
}

TEST_F(EnvelopeTest, CallersHeaderMembersStayAndBuildMessagePairsByPosition) {
    WalvexMessage header;
    // A SESSIONID the caller sets to empty text in its own header is checked below not to appear
    // in the envelope, while its other members are kept.
    header.set("SESSIONID", "");
    header.set("EXTRA", "x");
    // buildMessage pairs keys with values by index and keeps the keys in the order given.
    const auto data = B::buildMessage({"A", "B", "C"}, {"1", "2"});
    ASSERT_TRUE(data);
    EXPECT_EQ(data->keys(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(data->value("C"), ""); // a missing value stays paired as empty text
    const QJsonObject e = envelopeOf(B::dicToJsonData(*data, header));
    EXPECT_EQ(e.value("header").toObject().value("EXTRA"), "x");
    EXPECT_FALSE(e.value("header").toObject().contains("SESSIONID"));
    // An empty key list yields no message, even though a value is supplied.
    EXPECT_FALSE(B::buildMessage({}, {"1"}));
}

TEST_F(EnvelopeTest, EveryBuilderSendsItsKeysInOrderWithItsValues) {
    using Build = std::function<std::optional<WalvexParams>()>;
    // Each case names a builder, the data keys it must write in text order, and the value expected
    // under each key by position.
    struct Case {
        const char* name;
        Build build;
        QStringList keys;
        QStringList values;
    };
    // Arguments are a1, a2 and so on, so each value shows which parameter lands under which key.
    // sendCap puts a1 under SESSIONID last, and vipBinding places a1 under USRID and a2 under
    // LOG_PSWD. Empty arguments check that blank values are still written, and the overloads with
    // three and four arguments are each checked.
    const Case cases[] = {
        {"servicerTime", [] { return B::getServicerTimeJsonString(); }, {"DATA_TYPE"}, {"01"}},
        {"login", [] { return B::getLoginJsonString("a1", "", "a3"); }, {"USRID", "REG_EMAIL", "LOGPSW"}, {"a1", "", "a3"}},
        {"updateAccount", [] { return B::getUpdateAccountMsgJsonString("a1"); }, {"SESSIONID"}, {"a1"}},
        {"phoneExists", [] { return B::detectionThePhoneExistsStatus("a1"); }, {"MBL_NO"}, {"a1"}},
        {"register", [] { return B::getRegisterJsonString("a1", "", "a3", "a4", "a5", "a6", ""); },
         {"USRID", "REG_EMAIL", "LOG_PSWD", "PAY_PSWD", "USERNAME", "CENNO", "CERTNOEXPDATE"},
         {"a1", "", "a3", "a4", "a5", "a6", ""}},
        {"resetLoginPwd", [] { return B::getResetLoginPwdMsgJsonString("", "a2", "a3", "a4"); },
         {"ID_NO", "NEWLOGPSW", "MBL_NO", "TOKEN"}, {"", "a2", "a3", "a4"}},
        {"registerCode", [] { return B::registerMessageCodeWithMblno("a1", "a2", ""); }, {"MBL_NO", "USETYP", "SESSIONID"},
         {"a1", "a2", ""}},
        {"vipMessage", [] { return B::getVIPMessageWithMBL_NO("a1", "a2", "a3"); }, {"MBL_NO", "USETYP", "SESSIONID"},
         {"a1", "a2", "a3"}},
        {"checkCodeUser", [] { return B::checkMessageCodeWithUserID("a1", "a2", "a3"); },
         {"MBL_NO", "USETYP", "SESSIONID"}, {"a1", "a2", "a3"}},
        {"sendCap", [] { return B::sendCapMsgWith("a1", "a2", "a3", "a4"); }, {"ORDERNO", "CARDID", "USETYP", "SESSIONID"},
         {"a2", "a3", "a4", "a1"}},
        {"registerPhoneCode", [] { return B::getRegisterPhoneCodeJsonString("a1", "a2", "a3", "a4"); },
         {"MBL_NO", "USETYP", "MSGPSW", "SESSIONID"}, {"a1", "a2", "a3", "a4"}},
        {"checkCodeMblno", [] { return B::checkMessageCodeWithMblno("a1", "a2", "a3", "a4"); },
         {"MBL_NO", "USETYP", "MSGPSW", "SESSIONID"}, {"a1", "a2", "a3", "a4"}},
        {"orderXml", [] { return B::getOrderWithXmlStr("a1"); }, {"ORDERXML"}, {"a1"}},
        {"orderXml1", [] { return B::getOrderWithXmlStr1("a1"); }, {"ORDERXML"}, {"a1"}},
        {"orderLdt", [] { return B::getOrderWithLDTStr("a1"); }, {"ORDERSTR"}, {"a1"}},
        {"accountPay", [] { return B::getAccountPayJsonString("a1", "a2", "a3", "a4"); },
         {"SESSIONID", "ORDNO", "PAY_PWD", "MSGPSW"}, {"a1", "a2", "a3", "a4"}},
        {"quickPay", [] { return B::getQuickCardPayJsonString("a1", "a2", "a3", "a4", "a5", "a6"); },
         {"SESSIONID", "ORDNO", "PAY_PWD", "MSGPSW", "CARDID", "TXNID"}, {"a1", "a2", "a3", "a4", "a5", "a6"}},
        {"bankPay", [] { return B::bankPayWithORDNO("a1", "a2", "a3", "a4", "a5", "a6", "", "", "a9", "a10", "a11"); },
         {"ORDNO", "BNKNO", "CRDTYP", "ID_NO", "BNKCRDNO", "CARDHOLDER", "CVN2", "CRDEXPDT", "BNKPHONE", "SMSCD", "SESSIONID"},
         {"a1", "a2", "a3", "a4", "a5", "a6", "", "", "a9", "a10", "a11"}},
        {"vipRegister", [] { return B::getVIPRegisterWithUsrId("a1", "a2", "a3", "a4", "a5", "a6", "a7"); },
         {"USRID", "LOG_PSWD", "PAY_PSWD", "USERNAME", "MSGPSW", "SHOPLOGINACCOUNT", "ACCESSMERCHANTNO"},
         {"a1", "a2", "a3", "a4", "a5", "a6", "a7"}},
        {"vipBinding", [] { return B::getVIPBindingAccountWithUSRID("a1", "a2", "a3", "a4", "a5"); },
         {"LOG_PSWD", "USRID", "MSGPSW", "SHOPLOGINACCOUNT", "ACCESSMERCHANTNO"}, {"a2", "a1", "a3", "a4", "a5"}},
        {"bankList", [] { return B::getBankLogoMsgJsonString("a1", "a2", "a3"); }, {"SESSIONID", "BUS_TYP", "CRDTYP"},
         {"a1", "a2", "a3"}},
        {"cardType", [] { return B::checkMsgJsonString("a1", "a2"); }, {"SESSIONID", "CRD_NO"}, {"a1", "a2"}},
        {"judgeUser", [] { return B::judgeUserWithSession("a1"); }, {"SESSIONID"}, {"a1"}},
        {"addQuickCard",
         [] { return B::addQuickBankCardWithBankNo("a1", "a2", "a3", "a4", "", "", "a7", "a8", "a9", "a10"); },
         {"BNKNO", "BNKCRDNO", "BNKPHONE", "CRDTYP", "CRDEXPDT", "CVN2", "SMSCD", "SESSIONID", "CRDHOLDERNM", "ID_NO"},
         {"a1", "a2", "a3", "a4", "", "", "a7", "a8", "a9", "a10"}},
        {"boundCards", [] { return B::getBindBankMsgJsonString("a1", "a2"); }, {"SESSIONID", "BUS_TYP"}, {"a1", "a2"}},
        {"deleteCard", [] { return B::delCardWithCardID("a1", "a2"); }, {"CARDID", "SESSIONID"}, {"a1", "a2"}},
        {"sendPhoneCode", [] { return B::getSendPhoneCodeJsonString("a1", "a2"); }, {"MBL_NO", "USETYP"}, {"a1", "a2"}},
        {"sendPhoneCodeSms", [] { return B::getSendPhoneCodeJsonStringSmsCode("a1", "a2"); }, {"BNKPHONE", "SMSCD"},
         {"a1", "a2"}},
        {"registerPhoneCode3", [] { return B::getRegisterPhoneCodeJsonString("a1", "a2", "a3"); },
         {"MBL_NO", "USETYP", "MSGPSW"}, {"a1", "a2", "a3"}},
        {"addQuickCardBus",
         [] { return B::addQuickBankCardWithBusTyp("a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"); },
         {"BNKNO", "BNKCRDNO", "BNKPHONE", "CRDTYP", "CRDEXPDT", "CVN2", "SMSCD", "SESSIONID", "BUS_TYP"},
         {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"}},
        {"vipMessage4", [] { return B::getVIPMessageWithMBL_NO("a1", "a2", "a3", "a4"); },
         {"MBL_NO", "USETYP", "SESSIONID", "MSGPSW"}, {"a1", "a2", "a3", "a4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto params = c.build();
        ASSERT_TRUE(params);
        // Every builder returns exactly one parameter, "data", holding the whole envelope text.
        ASSERT_EQ(params->keys(), QStringList{"data"});
        EXPECT_EQ(dataKeysInTextOrder(*params), c.keys);
        const QJsonObject data = envelopeOf(*params).value("data").toObject();
        for (int i = 0; i < c.keys.size(); ++i) {
            // Values must be JSON strings, so empty arguments must come out as "" rather than null
            // or numbers.
            EXPECT_TRUE(data.value(c.keys[i]).isString()) << c.keys[i].toStdString();
            EXPECT_EQ(data.value(c.keys[i]).toString(), c.values[i]) << c.keys[i].toStdString();
        }
    }
}

TEST_F(EnvelopeTest, RequestsWithoutTheirSecretAreNotBuilt) {
    // Builders that carry a password, pay password or token return nothing when that argument is
    // null. The login builder also refuses empty text for its password.
    EXPECT_FALSE(B::getLoginJsonString("13800138000", "", QString()));
    EXPECT_FALSE(B::getLoginJsonString("13800138000", "", ""));
    EXPECT_FALSE(B::getRegisterJsonString("1", "", "L", QString(), "n", "c", ""));
    EXPECT_FALSE(B::getRegisterJsonString("1", "", QString(), "P", "n", "c", ""));
    EXPECT_FALSE(B::getResetLoginPwdMsgJsonString("", "N", "1", QString()));
    EXPECT_FALSE(B::getResetLoginPwdMsgJsonString("", QString(), "1", "T"));
    EXPECT_FALSE(B::getAccountPayJsonString("s", "o", QString(), "c"));
    EXPECT_FALSE(B::getQuickCardPayJsonString("s", "o", QString(), "c", "card", "t"));
    EXPECT_FALSE(B::getVIPRegisterWithUsrId("1", "L", QString(), "n", "c", "s", "m"));
    EXPECT_FALSE(B::getVIPBindingAccountWithUSRID("1", QString(), "c", "s", "m"));
    // Other values missing are sent as empty text, still paired with their keys.
    const auto params = B::getQuickCardPayJsonString(QString(), "o", "P", QString(), "card", QString());
    ASSERT_TRUE(params);
    const QJsonObject data = envelopeOf(*params).value("data").toObject();
    // The null TXNID and SESSIONID come out as empty strings. The pay password P is present, so
    // the build still goes ahead.
    EXPECT_EQ(data.value("TXNID"), "");
    EXPECT_EQ(data.value("SESSIONID"), "");
    EXPECT_EQ(data.value("CARDID"), "card");
}

TEST_F(EnvelopeTest, BankListSendsThePlaceholderInDataWhileTheHeaderCarriesTheSession) {
    // The client's placeholder and the one the fake service expects must be the same text, or the
    // first call could fail for an unrelated reason.
    ASSERT_EQ(WalvexAddress::sessionPlaceholder(), sd::WalletService::kPlaceholder);
    // The entity holds a live session while the data member carries only the placeholder.
    WalvexUserEntity::Instance().SESSIONID = QString("LIVE42");
    const auto withPlaceholder = call(B::getBankLogoMsgJsonString(WalvexAddress::sessionPlaceholder(),
                                                                   WalvexCatalogue::kBusBindBanks,
                                                                   WalvexCatalogue::kDebitCard),
                                      WalvexCatalogue::kBankList);
    ASSERT_TRUE(withPlaceholder);
    EXPECT_EQ(withPlaceholder->value("repcd"), "MCA00000");
    EXPECT_FALSE(withPlaceholder->value("REC").toArray().isEmpty());
    ASSERT_FALSE(wallet->received().isEmpty());
    // received() records envelopes as the service decoded them; the last one is the bank list
    // request, and its header must carry the entity's session.
    EXPECT_EQ(wallet->received().last().header.value("SESSIONID"), "LIVE42");
    // The service takes no session in its place.
    const auto withSession = call(B::getBankLogoMsgJsonString("LIVE42", "01", "130001"), WalvexCatalogue::kBankList);
    ASSERT_TRUE(withSession);
    // The real session in data instead of the placeholder must give any reply code other than the
    // accepted one.
    EXPECT_NE(withSession->value("repcd"), "MCA00000");
}

// Posts hand-made bodies straight to the querydata address, bypassing the builders, and expects
// the service to accept only the strictly escaped envelope.
TEST_F(EnvelopeTest, TheDoubleRefusesALooselyEncodedBody) {
    const QByteArray envelope = B::getServicerTimeJsonString().value("data").toUtf8();
    // Each refused variant starts from the strict body and changes one thing. The changes are '+'
    // for blanks, a raw colon, a trailing field, a cut-off escape, another platform value, a
    // number where a string belongs, no header, and a renamed data key.
    struct Case {
        const char* name;
        QByteArray body;
        bool accepted;
    } cases[] = {
        {"strict", "data=" + WalvexHttpPostRequest::escape(QString::fromUtf8(envelope)), true},
        {"plus for blank", "data=" + WalvexHttpPostRequest::escape(QString::fromUtf8(envelope)).replace("%20", "+"), false},
        {"raw colon", "data=" + WalvexHttpPostRequest::escape(QString::fromUtf8(envelope)).replace("%3A", ":"), false},
        {"second field", "data=" + WalvexHttpPostRequest::escape(QString::fromUtf8(envelope)) + "&x=1", false},
        {"bad escape", "data=%7B%2", false},
        {"platform 1", "data=" + WalvexHttpPostRequest::escape(QString::fromUtf8(envelope).replace("\"PLAT\": \"2\"", "\"PLAT\": \"1\"")), false},
        {"number value", "data=" + WalvexHttpPostRequest::escape(QString::fromUtf8(envelope).replace("\"01\"", "1")), false},
        {"no header", "data=" + WalvexHttpPostRequest::escape(R"({"data": {"DATA_TYPE": "01"}})"), false},
        {"unknown key", "data=" + WalvexHttpPostRequest::escape(QString::fromUtf8(envelope).replace("DATA_TYPE", "DATATYPE")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<QJsonObject> reply;
        bool done = false;
        auto* post = new WalvexHttpPostRequest;
        // Both callbacks set done, so the wait ends on a reply or a transport error. Only the
        // reply path fills reply, so a transport error fails the check on reply below.
        post->postDownloadFromUrl(WalvexAddress::requestUrl(WalvexCatalogue::kQueryData), c.body,
                                  [&](WalvexHttpPostRequest* r) {
                                      reply = WalvexBaseViewController::mergedReply(r->downloadData());
                                      done = true;
                                  },
                                  [&](const WalvexHttpError&) { done = true; });
        // If waitUntil returns false, the case fails instead of reading reply before either
        // callback ran.
        ASSERT_TRUE(waitUntil([&] { return done; }));
        ASSERT_TRUE(reply);
        // The reply message is printed on mismatch to show why the service refused or accepted the
        // body.
        EXPECT_EQ(reply->value("repcd") == "MCA00000", c.accepted) << reply->value("repmsg").toString().toStdString();
    }
}

} // namespace
