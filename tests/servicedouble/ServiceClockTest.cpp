/*
 * Pins the service double's clock at one moment and checks that every dated answer follows it, not
 * the machine's clock. SetUp installs the demo account, opens a session under kKey for the demo
 * phone, then sets the clock to kAt. The fixture's helpers speak each service's wire format: the
 * REST services, the enciphered enterprise envelope, the wallet's form-posted JSON, the salted
 * purchase and card-writing records, and the merchant service's signed, encrypted XML. The first
 * test runs a list of cases against one double. The second starts the standalone program with
 * --clock and asks its wallet service for the time.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include "AccountService.h"
#include "EnterpriseService.h"
#include "MerchantOrderService.h"
#include "PurchaseService.h"
#include "ServiceCipher.h"
#include "ServiceDoubleFixture.h"
#include "SessionBook.h"
#include "WalletService.h"

// The whole double stands at the clock it is given: what its services date, and the days
// their figures run up to, follow that clock and never the machine's (two runs of a script on
// different days show the same times).
class ServiceClockTest : public ServiceDoubleTest {
protected:
    // The demo account's customers.
    static inline const QString kPostpaid = QStringLiteral("0101234567");
    static inline const QString kCardMeter = QStringLiteral("0109876543");
    // The session key SetUp opens for the demo phone; rest() and waitingPurchases() send it as the
    // session_key header.
    static inline const QByteArray kKey = "k-clock";
    // Far from any day the machine's clock could show.
    static inline const QDateTime kAt{QDate(2023, 11, 7), QTime(9, 41, 5)};

    void SetUp() override {
        ServiceDoubleTest::SetUp();
        sd::installDemo(service);
        sd::SessionBook::of(service).open(sd::AccountService::kDemoPhone, QString::fromLatin1(kKey));
        // Every expected value in the cases is kAt (2023-11-07 09:41:05) or a day or month counted
        // from it.
        clock().setNow(kAt);
    }

    // Waits until the reply finishes (a hang fails the test through finished's EXPECT) and then
    // reads the whole body.
    QByteArray body(QNetworkReply* r) { return finished(r)->readAll(); }
    // The texts of every element of that name, in document order.
    static QStringList texts(const QByteArray& xml, const QString& name) {
        QStringList out;
        QXmlStreamReader r(xml);
        // If the XML cannot be read, atEnd() turns true and the loop stops, so a reply that is not
        // XML gives an empty list and the case compares against nothing.
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == name) out << r.readElementText();
        return out;
    }
    // An empty string when the element is missing, so lastOf-based cases fail with "" instead of
    // crashing.
    static QString lastOf(const QStringList& list) { return list.isEmpty() ? QString() : list.last(); }
    // The headers are taken by value, so adding session_key leaves the caller's list alone; each
    // call sends an empty body.
    QByteArray rest(const QByteArray& method, const QString& path, sd::HeaderList headers) {
        headers.append({"session_key", kKey});
        return body(send(method, "/appv2/services/rest/" + path, {}, headers));
    }
    // The data is wrapped with client_type and account_id, sent as the form field "params", and
    // the reply is deciphered.
    QJsonValue enterprise(const QString& path, const QJsonObject& data) {
        const QJsonObject envelope{{"client_type", "ios"}, {"account_id", sd::AccountService::kDemoPhone}, {"data", data}};
        const QByteArray params = QUrlQuery({{"params", QString::fromUtf8(QJsonDocument(envelope).toJson())}})
                                      .toString(QUrl::FullyEncoded).toUtf8();
        const auto reply = sd::decipherEnterpriseReply(
            service, body(send("POST", sd::kEnterprisePath + path, params, {{"Content-Type", "application/x-www-form-urlencoded"}})));
        // If deciphering fails, the empty object has no "data", so the case's indexing yields
        // undefined values and "".
        return reply.value_or(QJsonObject()).value("data");
    }
    // For example, {"202311", "202312"} becomes [{"ym":"202311"},{"ym":"202312"}].
    static QJsonArray months(const QStringList& yms) {
        QJsonArray list;
        for (const QString& ym : yms) list.append(QJsonObject{{"ym", ym}});
        return list;
    }
    // The data of the wallet service's answer, of this double's or of one at `base`.
    QJsonObject wallet(const QString& operation, const QJsonObject& data, QString base = {}) {
        // Only the program test passes a base; every other call goes to this process's double.
        if (base.isEmpty()) base = service.baseUrl();
        const QJsonObject header{{"PLAT", "2"}, {"CLIENTVERSION", "9.3"}, {"APPVERSION", "1.0"}, {"SDKVERSION", "1.0"}};
        const QByteArray envelope = QJsonDocument(QJsonObject{{"header", header}, {"data", data}}).toJson(QJsonDocument::Compact);
        QNetworkRequest request(QUrl(base + sd::WalletService::kRestPrefix + operation + ".dom"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        // This posts through nam directly, because send() always targets service.baseUrl() and
        // could not reach the standalone program.
        return QJsonDocument::fromJson(body(nam.post(request, "data=" + envelope.toPercentEncoding())))
            .object().value("data").toObject();
    }
    // A wallet session of the demo account, opened by a mall order that names its bound mall account.
    QString walletSession() {
        // The order names the demo shop account, with an amount of 100.
        const QString order = QStringLiteral("SHOPLOGINACCOUNT=%1&ORDERAMOUNT=100").arg(sd::WalletService::kDemoShopAccount);
        return wallet("consumemob/transferordersforcd", {{"ORDERXML", order}}).value("SESSIONID").toString();
    }
    // The fields of the purchase service's answer to a wallet-channel order.
    QStringList purchaseOrder(const QString& consNo, const QString& fen) {
        const QString org = "9942101";
        // k is the MD5 hex of org, consumer number, amount in fen and the service's salt, joined
        // in that order with no separators.
        const QByteArray k = sd::ServiceCipher::md5Hex((org + consNo + fen + sd::PurchaseService::kSalt).toUtf8()).toUtf8();
        const QByteArray reply = rest("POST", "newbusi/alio", {{"org_no", org.toUtf8()}, {"cons_no", consNo.toUtf8()},
                                                                {"rmb", fen.toUtf8()}, {"channel", "0013"}, {"k", k}});
        // The cases read field 6 (the order's number, whose characters 2 to 9 are its day) and
        // field 10 (its time); a missing returnMsg gives one empty field.
        return texts(reply, "returnMsg").value(0).split('|');
    }
    // Orders a purchase for the card meter and logs its payment: the service charges it.
    void chargeCardMeter() {
        // Field 6 of the order is its number; it goes into the payment-log path after "ais", with
        // the same amount of 5000.
        const QString id = purchaseOrder(kCardMeter, "5000").value(6);
        rest("POST", QStringLiteral("newbusi/netbuylog/unionpay/%1/ais%2/5000").arg(kCardMeter, id), {});
    }
    // The fields of the card-writing service's answer to record 51 (purchases waiting) for the card meter.
    QStringList waitingPurchases() {
        // 74 zeros followed by the card meter's number, so the file ends with that number.
        const QString parameterFile = QString(74, '0') + kCardMeter;
        const QString fields = "51|1|2|3|4|" + parameterFile + "|6|7|8|9|";
        // The record is its length, zero-padded to ten digits, then a bar and the fields. The
        // fields here are 11 + 84 + 9 = 104 characters, so the record starts "0000000105|".
        const QByteArray record = (QStringLiteral("%1|").arg(fields.size() + 1, 10, 10, QChar('0')) + fields).toUtf8();
        // The first post answers with an identifier; the later posts ask for the answer under it
        // as uuid.
        const QByteArray id = body(send("POST", "/appv2/services/rest/getwritecard", "deviceid=01&sendval=" + record,
                                        {{"session_key", kKey}}));
        QByteArray answer;
        // Polls at most five times; if returnval never comes, the answer stays empty and splits
        // into one empty field.
        for (int poll = 0; poll < 5 && answer.isEmpty(); ++poll)
            answer = texts(body(send("POST", "/appv2/services/rest/getwritecard", "uuid=" + id, {{"session_key", kKey}})),
                           "returnval").value(0).toUtf8();
        return QString::fromUtf8(answer).split('|');
    }
    // The merchant service's answer to a bank-card order.
    QHash<QString, QString> merchantOrder() {
        const QList<QPair<QString, QString>> fields{{"orderSources", "01"}, {"payChannel", "01"}, {"electricCode", "E114"},
                                                    {"userNumber", kPostpaid}, {"userName", "王小明"}, {"hasCardReader", "0"},
                                                    {"transType", "01"}, {"amount", "5000"}, {"mobile", "13800138000"}};
        QStringList pairs;
        for (const auto& f : fields) pairs << f.first + '=' + f.second;
        // The sign is the MD5 of "orderSources=01&payChannel=01&…&mobile=13800138000&" plus the
        // merchant sign key, with the pairs in the order of fields.
        const QString sign = sd::ServiceCipher::md5Hex((pairs.join('&') + '&' + sd::MerchantOrderService::kSignKey).toUtf8());
        QByteArray xml;
        QXmlStreamWriter w(&xml);
        w.writeStartDocument();
        w.writeStartElement("sec");
        w.writeAttribute("application", "saveElectricOrder.req");
        for (const auto& f : fields) w.writeTextElement(f.first, f.second);
        w.writeTextElement("sign", sign);
        w.writeEndElement();
        w.writeEndDocument();
        const QByteArray reply = body(send("POST", "/electricCharge/saveLanHeOrder.action",
                                           sd::MerchantOrderService::encrypt(xml).value_or(QByteArray()).toBase64()));
        const auto plain = sd::MerchantOrderService::decrypt(QByteArray::fromBase64(reply));
        // Empty when the reply does not decrypt, so value("merchantOrderTime") gives "".
        return plain ? sd::MerchantOrderService::fields(*plain) : QHash<QString, QString>();
    }
};

TEST_F(ServiceClockTest, EveryServiceDatesByTheDoublesClock) {
    // ask runs only inside the loop below, so the cases run in list order against one double.
    // Orders and charges made by earlier cases stay in place for later ones.
    struct Case {
        const char* what;
        std::function<QString()> ask;
        QString expected;
    };
    const QList<Case> cases{
        {"balance and readings: the balance's day",
         [&] { return texts(rest("GET", "meter/" + kPostpaid, {{"dtype", "0 1 2 4"}, {"thedate", "20231220"}}), "thedate").value(0); },
         "20231107000000"},
        {"balance and readings: the last reading, none after today",
         [&] { return lastOf(texts(rest("GET", "meter/" + kPostpaid, {{"dtype", "0 1 2 4"}, {"thedate", "20231220"}}), "thedate")); },
         "20231107"},
        {"month history with the remainder: the remainder's day",
         [&] { return texts(rest("GET", "meter/" + kPostpaid, {{"dtype", "0 1 4"}, {"thedate", "202301"}}), "thedate").value(0); },
         "20231107"},
        {"real-time balance query: the task's start",
         [&] { return texts(rest("PUT", "money", {{"consno", kPostpaid.toUtf8()}}), "acctid").value(0).mid(1, 14); },
         "20231107094105"},
        {"month history: the last month",
         [&] { return lastOf(texts(rest("GET", "his/meter/" + kPostpaid, {{"thedate", "202301"}}), "thedate")); },
         "202310"},
        {"month-end readings: the last one",
         [&] { return lastOf(texts(rest("GET", "his/read/" + kPostpaid, {{"thedate", "20230125"}}), "thedate")); },
         "20231025"},
        {"enterprise consumption: the last of the seven days",
         [&] { return enterprise("/elec_pq/getPQ.do", {{"cons_no", "3300100001"}})["seven_day"].toArray().at(6)["p_date"].toString(); },
         "2023-11-06 00:00:00"},
        {"enterprise load: the first month of the year",
         [&] { return enterprise("/electric_load/getLoad.do", {{"cons_no", "3300100001"}})["month"][0]["p_date"].toString(); },
         "2023-01-01 00:00:00"},
        {"enterprise bills: this month's is unpaid, next month's none",
         [&] {
             QStringList out;
             // December follows the clock's month, so the single expected entry shows it gets no
             // bill.
             const QJsonObject asked{{"cons_no", "3300100001"}, {"data", months({"202311", "202312"})}};
             for (const QJsonValue& bill : enterprise("/elec_bill/bill.do", asked).toArray())
                 out << bill["p_date"].toString() + ' ' + bill["status"].toString();
             return out.join(", ");
         },
         "2023-11-01 00:00:00 否"},
        {"enterprise payments: none yet for this month",
         [&] {
             QStringList out;
             const QJsonObject asked{{"cons_no", "3300100001"}, {"data", months({"202310", "202311"})}};
             for (const QJsonValue& payment : enterprise("/elec_bill/pay.do", asked).toArray())
                 out << payment["p_date"].toString().left(7);
             return out.join(", ");
         },
         "2023-11"},
        {"bills: the unpaid months end at this month",
         [&] {
             QStringList months = texts(rest("GET", "his/fee/" + kPostpaid, {{"ftype", "01"}}), "rcvbl_ym");
             months.removeAll(QString()); // a payment's
             return months.join(", ");
         },
         "202310, 202311"},
        {"payment records: the demo's count back from this month, none after the clock",
         [&] { return texts(rest("GET", "his/fee/" + kCardMeter, {{"ftype", "03"}}), "charge_date").mid(0, 2).join(", "); },
         "20230915100311, 20231107094105"},
        {"purchase order: the day in its number", [&] { return purchaseOrder(kPostpaid, "5000").value(6).mid(2, 8); }, "20231107"},
        {"purchase order: its time", [&] { return purchaseOrder(kPostpaid, "5000").value(10); }, "20231107094105"},
        {"payment records: the time a purchase was charged",
         [&] {
             // The charge is made first, so the last charge_date is this one, dated at kAt.
             chargeCardMeter();
             return lastOf(texts(rest("GET", "his/fee/" + kCardMeter, {{"ftype", "03"}}), "charge_date"));
         },
         "20231107094105"},
        {"card writing: the answer's time", [&] { return waitingPurchases().value(4); }, "20231107094105000"},
        {"card writing: the time a purchase waits since",
         [&] {
             // A charge first leaves a purchase waiting on the card meter; field 21 of record 51
             // is the time it has waited since.
             chargeCardMeter();
             return waitingPurchases().value(21);
         },
         "20231107094105"},
        {"bank-card merchant order: its time", [&] { return merchantOrder().value("merchantOrderTime"); }, "20231107094105"},
        {"wallet: the time string it hands out",
         [&] { return wallet("othermob/querydata", {{"DATA_TYPE", "01"}}).value("SYS_DATA").toString().left(14); },
         "20231107094105"},
        {"wallet: the service time of the user information",
         [&] { return wallet("hxuserinfomob/queryuserinfo", {{"SESSIONID", walletSession()}}).value("SERTM").toString(); },
         "20231107094105"},
    };
    // EXPECT instead of ASSERT lets every case run, and c.what names the one that failed.
    for (const Case& c : cases) EXPECT_EQ(c.ask().toStdString(), c.expected.toStdString()) << c.what;
}

// The program started with --clock (as the scripts start it) stands there: a run of a script on
// another day answers alike.
TEST_F(ServiceClockTest, TheProgramStandsAtTheClockItIsGiven) {
    // A year on, an answer dated by this process's clock would read 2024 and fail the check below.
    clock().setNow(kAt.addYears(1)); // this process's double is not the one asked
    QProcess program;
    // Port 0 lets the system pick a free port; the program prints the address it listens on.
    program.start(SERVICE_DOUBLE_EXE, {"--port", "0", "--clock", kAt.toString(Qt::ISODate)});
    QString said;
    // Collects standard output until the first line ends or the program exits, whichever comes
    // first.
    ASSERT_TRUE(waitUntil([&] {
        said += QString::fromUtf8(program.readAllStandardOutput());
        return said.contains('\n') || program.state() == QProcess::NotRunning;
    }));
    const QString base = QRegularExpression("http://\\S+").match(said).captured();
    ASSERT_FALSE(base.isEmpty()) << said.toStdString();
    const QString time = wallet("othermob/querydata", {{"DATA_TYPE", "01"}}, base).value("SYS_DATA").toString();
    EXPECT_EQ(time.left(14).toStdString(), "20231107094105");
    program.kill();
    // Waiting after kill is bounded by kHangLimitMs, so a stuck process cannot hang the test.
    program.waitForFinished(kHangLimitMs);
}
