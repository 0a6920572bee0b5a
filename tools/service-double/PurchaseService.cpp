/*
 * Plays the purchase side of the REST service. The constructor publishes the salt, order address
 * and payment scheme as deployment strings and routes four paths to member handlers. Orders live
 * in orders_; they are created by the order handler or by other services through addOrder, and
 * they are charged only through pay. The payment-log handler calls pay once a log matches a known
 * order, and pay records the charge and hands the purchase to the card-writing service when one is
 * installed. Every k-header check recomputes an MD5 over header values and kSalt.
 */
#include "PurchaseService.h"
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include "AccountService.h"
#include "CardWritingService.h"
#include "ServiceCipher.h"
#include "ServiceDouble.h"
#include "XmlReply.h"

namespace sd {

const QString PurchaseService::kSaltKey = QStringLiteral("QXPurchaseSaltWord");
const QString PurchaseService::kSalt = QStringLiteral("qxbuyk");
const QString PurchaseService::kOrderAddressKey = QStringLiteral("http://app.power.example/appv2/services/rest/newbusi/alio");
const QString PurchaseService::kSchemeKey = QStringLiteral("QXOutsidePayScheme");
const QString PurchaseService::kScheme = QStringLiteral("qxphonepay");

namespace {
const QString kRest = QStringLiteral("/appv2/services/rest/");
const char* kWalletChannel = "0013";
const char* kOutsideChannel = "0003";

QString header(const Request& r, const char* name) { return QString::fromUtf8(r.header(name)); }
// Accepts 1 to 11 digits with no leading zero, so "0", "010", "-5" and "1.5" are refused.
bool isFen(const QString& t) { return QRegularExpression(QStringLiteral("^[1-9]\\d{0,10}$")).match(t).hasMatch(); }
// Splits fen into yuan and a two-digit remainder: 12345 gives "123.45" and 5 gives "0.05".
QString yuan(qint64 fen) { return QStringLiteral("%1.%2").arg(fen / 100).arg(fen % 100, 2, 10, QLatin1Char('0')); }
Reply orderFailure(const char* element, const QString& code) {
    // A failure reply carries an empty element, named for the channel, followed by the code.
    return XmlReply().add(element, QString()).add("returnCode", code).reply();
}
} // namespace

PurchaseService::PurchaseService(ServiceDouble& service) : QObject(&service), service_(&service) {
    setObjectName(QStringLiteral("PurchaseService"));
    service.setDeploymentString(kSaltKey, kSalt);
    service.setDeploymentString(kOrderAddressKey, service.baseUrl() + kRest + "newbusi/alio");
    service.setDeploymentString(kSchemeKey, kScheme);
    service.route("GET", kRest + "conscardbinding/{consno}", [this](const Request& r) { return cardBinding(r); });
    service.route("POST", kRest + "newbusi/q", [this](const Request& r) { return arrearsCheck(r); });
    service.route("POST", kRest + "newbusi/alio", [this](const Request& r) { return order(r); });
    service.route("POST", kRest + "newbusi/netbuylog/unionpay/{user}/{order}/{money}",
                  [this](const Request& r) { return payLog(r); });
}

// Finds the service by type among the double's children, so it gives nullptr until
// installPurchaseService has run.
PurchaseService* PurchaseService::of(ServiceDouble& service) { return service.findChild<PurchaseService*>(); }

QString PurchaseService::addOrder(const QString& consNo, qint64 fen, const QString& channel) {
    // The id is "QX", the date of ServiceDouble::now() as yyyyMMdd, and the counter padded to six
    // digits. The counter does not restart when the date changes.
    Order o{QStringLiteral("QX%1%2").arg(ServiceDouble::now().date().toString(QStringLiteral("yyyyMMdd"))).arg(nextOrder_++, 6, 10, QLatin1Char('0')),
            consNo, channel, fen, false, QString()};
    orders_.append(o);
    return o.id;
}

const PurchaseService::Order* PurchaseService::order(const QString& id) const {
    for (const Order& o : orders_)
        if (o.id == id) return &o;
    return nullptr;
}

bool PurchaseService::pay(const QString& orderId) {
    for (Order& o : orders_) {
        // Skipping paid orders makes a second report of the same id return false and charge
        // nothing.
        if (o.id != orderId || o.paid) continue;
        o.paid = true;
        o.paidAt = ServiceDouble::now().toString(QStringLiteral("yyyyMMddHHmmss"));
        charges_ << o.id;
        // The order is charged either way; the purchase is queued for card writing only when that
        // service is installed.
        if (CardWritingService* cards = CardWritingService::of(*service_)) cards->addPurchase(o.consNo, o.fen, o.id);
        return true;
    }
    return false;
}

QList<PurchaseService::Order> PurchaseService::paidOrdersOf(const QString& consNo) const {
    QList<Order> paid;
    for (const Order& o : orders_)
        if (o.paid && o.consNo == consNo) paid << o;
    // paidAt has fixed-width digits, so comparing strings is chronological; stable_sort keeps book
    // order for orders charged in the same second.
    std::stable_sort(paid.begin(), paid.end(), [](const Order& a, const Order& b) { return a.paidAt < b.paidAt; });
    return paid;
}

Reply PurchaseService::cardBinding(const Request& r) {
    // Only the presence of session_key is checked here, not that it belongs to a live session.
    if (r.header("session_key").isEmpty()) return XmlReply("sessionisold").reply();
    const QString cons = r.params.value(QStringLiteral("consno"));
    return XmlReply(cardBound_.contains(cons) ? QStringLiteral("consnohasbinded") : QStringLiteral("succeed")).reply();
}

// "state|consno|arrears fen|message"
Reply PurchaseService::arrearsCheck(const Request& r) {
    const QString org = header(r, "org_no"), cons = header(r, "cons_no"), tel = header(r, "tel");
    // k must equal the MD5 of org_no, cons_no, tel and the salt joined without separators; a
    // mismatch answers state 0 with the customer number echoed.
    if (header(r, "k") != ServiceCipher::md5Hex((org + cons + tel + kSalt).toUtf8()))
        return Reply::text(QStringLiteral("0|%1||非法请求").arg(cons).toUtf8());
    if (cons.isEmpty()) return Reply::text(QStringLiteral("0|||户号为空").toUtf8());
    // A customer with no arrears set answers 0 fen, since arrears() defaults to 0.
    return Reply::text(QStringLiteral("1|%1|%2|").arg(cons).arg(arrears(cons)).toUtf8());
}

Reply PurchaseService::order(const Request& r) {
    const QString org = header(r, "org_no"), cons = header(r, "cons_no"), rmb = header(r, "rmb");
    const QString channel = header(r, "channel");
    // The outside channel names its result element merMsgSign and the others returnMsg, so even a
    // bad signature gets the right element.
    const char* element = channel == QLatin1String(kOutsideChannel) ? "merMsgSign" : "returnMsg";
    if (header(r, "k") != ServiceCipher::md5Hex((org + cons + rmb + kSalt).toUtf8()))
        return orderFailure(element, QStringLiteral("9001"));
    if (channel != QLatin1String(kWalletChannel) && channel != QLatin1String(kOutsideChannel))
        return orderFailure("returnMsg", QStringLiteral("9003"));
    // The checks run in a set order (signature, then channel, then amount and customer), so a
    // badly signed request with an unknown channel gets 9001.
    if (!isFen(rmb) || cons.isEmpty()) return orderFailure(element, QStringLiteral("9002"));
    const QString id = addOrder(cons, rmb.toLongLong(), channel);
    const QString time = ServiceDouble::now().toString(QStringLiteral("yyyyMMddHHmmss"));
    if (channel == QLatin1String(kOutsideChannel)) {
        const Order* made = order(id);
        // The sign covers id, the amount in fen and the salt, while the order string shows the
        // amount in yuan through yuan().
        return XmlReply().add("merMsgSign", orderString(*made, ServiceCipher::md5Hex((id + rmb + kSalt).toUtf8()))).reply();
    }
    // Eighteen positions joined with '|'; positions left unset stay empty between their
    // separators.
    QStringList items(18);
    items[0] = QStringLiteral("0");
    items[4] = QStringLiteral("800000000001");
    items[5] = QStringLiteral("ELEC01");
    items[6] = id;
    items[7] = QStringLiteral("01");
    items[8] = QStringLiteral("CNY");
    // The amount goes in as the fen text received: "5000" stays "5000".
    items[9] = rmb;
    items[10] = time;
    items[13] = QStringLiteral("01");
    items[16] = service_->baseUrl() + QStringLiteral("/notify/wallet");
    items[17] = QStringLiteral("1.0");
    return XmlReply().add("returnMsg", items.join(QLatin1Char('|'))).add("returnCode", "0000").reply();
}

QString PurchaseService::orderString(const Order& o, const QString& sign) {
    return QStringLiteral("partner=\"2088000000000001\"&out_trade_no=\"%1\"&subject=\"电费\"&total_fee=\"%2\"&sign=\"%3\"")
        .arg(o.id, yuan(o.fen), sign);
}

Reply PurchaseService::payLog(const Request& r) {
    if (r.header("session_key").isEmpty()) return XmlReply("sessionisold").reply();
    const QString user = r.params.value("user"), logged = r.params.value("order"), money = r.params.value("money");
    // Every log is recorded before any check, including logs that charge nothing.
    logs_ << user + QLatin1Char('/') + logged + QLatin1Char('/') + money;
    // The first three characters are the prefix and the rest is the order id: for "ais" followed
    // by an order id, prefix is "ais" and id is that order id.
    const QString prefix = logged.left(3), id = logged.mid(3);
    const Order* o = order(id);
    // Charges only when the prefix is ais or uis, the order is known, it belongs to this user and
    // money equals its fen in decimal.
    if ((prefix == QLatin1String("ais") || prefix == QLatin1String("uis")) && o && o->consNo == user &&
        QString::number(o->fen) == money)
        pay(id);
    // The answer is success whether or not anything was charged.
    return XmlReply("succeed").reply();
}

PurchaseService* installPurchaseService(ServiceDouble& service) { return new PurchaseService(service); }

} // namespace sd
