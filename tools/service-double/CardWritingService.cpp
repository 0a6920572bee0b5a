/*
 * Stands in for the card-writing service. A posted record is answered at once, and the answer is
 * stored under a new request id that later polls hand out. handle() separates posts from polls.
 * answer() checks the record's length field and passes it, by its kind, to one of five builders.
 * Those builders share a per-customer table of purchases still waiting and purchases already
 * written. addPurchase() fills the waiting list. Record 52 moves what waits into what was issued
 * and stores the money file that record 50 then returns.
 */
#include "CardWritingService.h"
#include <QDateTime>
#include <QRegularExpression>
#include "AccountService.h"
#include "ServiceDouble.h"
#include "XmlReply.h"

namespace sd {

const QString CardWritingService::kAddressKey = QStringLiteral("http://app.power.example/appv2/services/rest/getwritecard");

namespace {
// Ten digits and the "|" after them. For "0000000008|22|a|b|" the body "22|a|b|" has seven
// characters, and the field holds one more than that.
constexpr int kLengthField = 11;
const QString kPath = QStringLiteral("/appv2/services/rest/getwritecard");

// Takes the low 32 bits as eight upper-case hex digits, so 7000 gives "00001B58".
QString hex8(qint64 v) { return QStringLiteral("%1").arg(quint32(v), 8, 16, QLatin1Char('0')).toUpper(); }
// Error answers have the shape "-1|<code>|<text>|". The builders use codes 01 to 05.
QString error(const char* code, const QString& text) { return QStringLiteral("-1|%1|%2|").arg(QLatin1String(code), text); }
// The customer number is the ten characters at offset 74 of a parameter file. A file shorter than
// 84 characters yields an empty string.
QString consOfParameterFile(const QString& f) { return f.size() >= 84 ? f.mid(74, 10) : QString(); }
// Timestamps follow the double's clock, not the wall clock.
QString now() { return ServiceDouble::now().toString(QStringLiteral("yyyyMMddHHmmss")); }

// A field of the body as the service reads it: the bytes after "name=" up to the next
// "&", taken as they stand (a percent-encoded record is no record to it).
QString rawField(const QByteArray& body, const QByteArray& name) {
    // Matching on the name plus "=" keeps a longer field name that starts the same way from being
    // taken. The first matching pair wins.
    for (const QByteArray& pair : body.split('&'))
        if (pair.startsWith(name + '=')) return QString::fromUtf8(pair.mid(name.size() + 1));
    return {};
}

// The fields of a record after checking its length field; empty when it does not hold.
QStringList fieldsOf(const QString& record) {
    static const QRegularExpression head(QStringLiteral("^(\\d{10})\\|"));
    const auto m = head.match(record);
    if (!m.hasMatch()) return {};
    const QString body = record.mid(kLengthField);
    // With the example above, only a length field of 0000000008 and a closing "|" let the record
    // through.
    if (m.captured(1).toLongLong() != body.size() + 1 || !body.endsWith(QLatin1Char('|'))) return {};
    QStringList fields = body.split(QLatin1Char('|'));
    // Splitting leaves an empty entry after the final "|". For the example the fields are "22",
    // "a" and "b".
    fields.removeLast(); // after the closing "|"
    return fields;
}
} // namespace

CardWritingService::CardWritingService(ServiceDouble& service) : QObject(&service) {
    setObjectName(QStringLiteral("CardWritingService"));
    // Publishes the same path on the double's base address, so the application's posts reach the
    // route below.
    service.setDeploymentString(kAddressKey, service.baseUrl() + kPath);
    service.route("POST", kPath, [this](const Request& r) { return handle(r); });
}

// Finds the instance through the parent link set in the constructor. Returns null when none was
// installed.
CardWritingService* CardWritingService::of(ServiceDouble& service) { return service.findChild<CardWritingService*>(); }

void CardWritingService::addPurchase(const QString& consNo, qint64 fen, const QString& order) {
    // operator[] creates the customer's entry on the first purchase.
    customers_[consNo].pending.append({fen, now(), order});
}

Reply CardWritingService::handle(const Request& r) {
    // Posts and polls alike need a non-empty session_key header, but its value is not compared
    // with anything.
    if (r.header("session_key").isEmpty()) return XmlReply("sessionisold").reply();
    const QString record = rawField(r.body, "sendval");
    if (!record.isEmpty()) {
        records_ << record;
        const QString id = QStringLiteral("wc-%1").arg(nextId_++, 6, 10, QLatin1Char('0'));
        // The answer is computed at post time, so a record 52 changes the customer's state before
        // any poll. The not-ready count is the setting in force at that moment. Ids run wc-000001,
        // wc-000002 and so on.
        answers_.insert(id, {answer(record), unreadyPolls_});
        return Reply::text(id.toUtf8());
    }
    const QString id = rawField(r.body, "uuid");
    // Busy comes before every other case, even an unknown id.
    if (busy_) return XmlReply().add("status", "03").reply();
    if (!answers_.contains(id)) return XmlReply().add("status", "04").add("returnval", QString()).reply();
    Pending& p = answers_[id];
    // With the default of one, the first poll answers 00 and the second answers 01. The answer is
    // kept, so every later poll repeats it.
    if (p.unready > 0) {
        --p.unready;
        return XmlReply().add("status", "00").reply();
    }
    return XmlReply().add("status", "01").add("returnval", p.answer).reply();
}

QString CardWritingService::answer(const QString& record) {
    const QStringList f = fieldsOf(record);
    // Code 01 means the length field failed; code 02 means a kind other than the five known.
    if (f.isEmpty()) return error("01", QStringLiteral("记录格式错误"));
    const QString kind = f.first();
    if (kind == QLatin1String("22")) return answer22(f);
    if (kind == QLatin1String("41")) return answer41(f);
    if (kind == QLatin1String("50")) return answer50(f);
    if (kind == QLatin1String("51")) return answer51(f);
    if (kind == QLatin1String("52")) return answer52(f);
    return error("02", QStringLiteral("未知记录"));
}

// 22|org|orgcode|consno
QString CardWritingService::answer22(const QStringList& f) {
    // In every builder, code 03 means a wrong field count.
    if (f.size() != 4) return error("03", QStringLiteral("记录格式错误"));
    return stateAnswers_.value(f.at(3), QStringLiteral("0|0"));
}

// 41|orgcode+org|orgcode|00000001|channel|param|money|fee|fee2|return
QString CardWritingService::answer41(const QStringList& f) {
    if (f.size() != 10) return error("03", QStringLiteral("记录格式错误"));
    const QString cons = consOfParameterFile(f.at(5));
    if (cons.isEmpty()) return error("04", QStringLiteral("参数文件错误"));
    // Ten items with only items 0, 1 and 6 filled, giving "0|0|||||<consno>|||".
    QStringList items(10);
    items[0] = QStringLiteral("0");
    items[1] = QStringLiteral("0");
    items[6] = cons;
    return items.join(QLatin1Char('|'));
}

// 50|…|channel|consno|cardno|random|cardinfo|param|money|fee|0…|fee2|0…|return
QString CardWritingService::answer50(const QStringList& f) {
    if (f.size() != 16) return error("03", QStringLiteral("记录格式错误"));
    const QString cons = f.at(5), param = f.at(9), money = f.at(10), ret = f.at(15);
    // The customer number in the sixth field must equal the one the parameter file names, and the
    // money file must have 16 characters.
    if (consOfParameterFile(param) != cons || money.size() != 16) return error("04", QStringLiteral("卡文件错误"));
    // value() leaves the table untouched for a customer never seen.
    const Customer c = customers_.value(cons);
    // Nothing issued yet: the card's own money file, as the service stores it (lower case).
    const QString issued = c.issuedMoneyFile.isEmpty() ? money.toLower() : c.issuedMoneyFile;
    QStringList items(11);
    items[0] = QStringLiteral("0");
    items[1] = param;
    items[2] = issued;
    items[6] = cons;
    items[7] = ret;
    items[8] = QStringLiteral("AA01");
    items[9] = QStringLiteral("BB02");
    items[10] = QStringLiteral("CC03");
    return items.join(QLatin1Char('|'));
}

// 51: the fields of 41
QString CardWritingService::answer51(const QStringList& f) {
    if (f.size() != 10) return error("03", QStringLiteral("记录格式错误"));
    const QString cons = consOfParameterFile(f.at(5));
    if (cons.isEmpty()) return error("04", QStringLiteral("参数文件错误"));
    // Sums the fen of every waiting purchase. Two purchases of 5000 and 2000 make items 18 and 19
    // "7000" and "2".
    const QList<Purchase> pending = customers_.value(cons).pending;
    qint64 total = 0;
    for (const Purchase& p : pending) total += p.fen;
    QStringList items(20);
    items[0] = QStringLiteral("0");
    items[4] = ServiceDouble::now().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    items[6] = cons;
    // The name is the demo account's, whatever the customer.
    items[7] = AccountService::kDemoName;
    items[18] = QString::number(total);
    items[19] = QString::number(pending.size());
    // Three items per purchase are appended after the twenty fixed ones.
    for (const Purchase& p : pending) items << QString::number(p.fen) << p.time << p.order;
    return items.join(QLatin1Char('|'));
}

// 52|…|arr4|channel|consno|cardno|random|cardinfo|total|param|money|fee|0…|fee2|0…|return
QString CardWritingService::answer52(const QStringList& f) {
    if (f.size() != 18) return error("03", QStringLiteral("记录格式错误"));
    const QString cons = f.at(6), total = f.at(10), param = f.at(11), money = f.at(12), ret = f.at(17);
    // operator[] adds an empty entry for an unknown customer, and that entry then meets the
    // empty-list check.
    Customer& c = customers_[cons];
    // Nothing waiting gives a plain "1|..." answer rather than the -1 error form.
    if (c.pending.isEmpty()) return QStringLiteral("1|无待写卡的购电记录");
    qint64 sum = 0;
    for (const Purchase& p : c.pending) sum += p.fen;
    bool ok = false;
    // The last eight characters of the money file are read as a hexadecimal count. The posted
    // total must equal the waiting sum written as decimal fen.
    const quint32 count = money.mid(8, 8).toUInt(&ok, 16);
    if (total != QString::number(sum) || !ok) return error("05", QStringLiteral("购电金额不符"));
    // For example, 7000 fen waiting and a count of 00000003 store "00001B5800000004". Record 50
    // then returns this in place of the card's own file.
    c.issuedMoneyFile = hex8(sum) + hex8(count + 1);
    // Waiting purchases move to issued, so a second record 52 finds nothing waiting.
    c.issued += c.pending;
    c.pending.clear();
    QStringList items(16);
    items[0] = QStringLiteral("0");
    items[6] = param;
    items[7] = c.issuedMoneyFile;
    items[12] = ret;
    items[13] = QStringLiteral("AA01");
    items[14] = QStringLiteral("BB02");
    items[15] = QStringLiteral("CC03");
    return items.join(QLatin1Char('|'));
}

CardWritingService* installCardWritingService(ServiceDouble& service) { return new CardWritingService(service); }

} // namespace sd
