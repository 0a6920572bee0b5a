#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

namespace sd {

class ServiceDouble;
struct Request;
struct Reply;

// The purchase paths of the personal REST service: the card-binding check
// ("conscardbinding/{consno}"), the arrears check ("newbusi/q", signed k header), the
// order of the wallet and outside-payment channels ("newbusi/alio", signed k header,
// channel "0013" or "0003") and the payment log ("newbusi/netbuylog/unionpay/{user}/
// {order}/{money}"). It keeps the order book of every channel (the bank-card merchant
// service adds its orders here) and charges an order once: a success log ("ais…",
// "uis…") of a known, unpaid order of that customer and amount, or a wallet payment,
// makes the purchase wait at the card-writing service.
class PurchaseService : public QObject {
    Q_OBJECT
public:
    static const QString kSaltKey;      // strings-table key of the k-header salt
    static const QString kSalt;         // six lower-case letters
    static const QString kOrderAddressKey;
    static const QString kSchemeKey;
    static const QString kScheme;

    struct Order {
        QString id, consNo, channel;
        qint64 fen = 0;
        bool paid = false;
        QString paidAt; // "yyyyMMddHHmmss" once charged
    };

    explicit PurchaseService(ServiceDouble& service);
    static PurchaseService* of(ServiceDouble& service);

    QString addOrder(const QString& consNo, qint64 fen, const QString& channel);
    // The wallet service's report of a paid order; false when unknown or paid already.
    bool pay(const QString& orderId);
    const QList<Order>& orders() const { return orders_; }
    const Order* order(const QString& id) const;
    // The charged orders of a customer number, in the order charged (its payment records).
    QList<Order> paidOrdersOf(const QString& consNo) const;
    // Orders charged, in order.
    QStringList charges() const { return charges_; }
    // Payment logs received: "user/order/money".
    QStringList logs() const { return logs_; }
    void setArrears(const QString& consNo, qint64 fen) { arrears_.insert(consNo, fen); }
    qint64 arrears(const QString& consNo) const { return arrears_.value(consNo, 0); }
    void setCardBound(const QString& consNo) { cardBound_.insert(consNo); }

private:
    Reply cardBinding(const Request& r);
    Reply arrearsCheck(const Request& r);
    Reply order(const Request& r);
    Reply payLog(const Request& r);
    static QString orderString(const Order& o, const QString& sign);

    ServiceDouble* service_;
    QList<Order> orders_;
    QStringList charges_, logs_;
    QHash<QString, qint64> arrears_;
    QSet<QString> cardBound_;
    int nextOrder_ = 1;
};

PurchaseService* installPurchaseService(ServiceDouble& service);

} // namespace sd
