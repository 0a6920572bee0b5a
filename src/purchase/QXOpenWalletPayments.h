#pragma once
#include <QObject>
#include <QString>
#include <QVariantMap>

// The wallet payments of a purchase whose outcome is open, by customer number: the
// wallet told "payStatus" "pending" (the service may have charged, nobody knows) and no
// later answer settled it. While one is open the payment screen of that customer says so
// and starts a new order only after the customer confirms that the earlier payment may
// have gone through.
//
// The record is kept in the user defaults, so it survives a restart: it is written when the
// wallet announces its open mark ("payOpenMark") just before its pay request leaves, and the
// wallet sends only once this write and its own reached the file, so a process that ends
// while the request is out keeps it too. The wallet service offers no
// way to ask about an order once its wallet session has ended, and forgetting it would
// reopen exactly the road to a second charge.
//
// It ends when the wallet settles or takes back the order ("succeed" or "fail" for it, the
// mark taken back), or when a later purchase of the same customer number succeeds through any channel
// (wallet, bank card, outside payment service): the customer, warned, paid again knowingly,
// and that number's payment records show both. Nothing else ends it: the wallet service
// cannot be asked about the order later, and time alone proves nothing.
//
// When the user defaults were found unreadable, a record may have been lost with them:
// every customer number is then taken as open until a later purchase of it succeeds.
//
//   QXOpenWalletPayments::instance().begin(consNo);   // just before the wallet takes the order
//   if (QXOpenWalletPayments::instance().isOpen(consNo)) askFirst();
class QXOpenWalletPayments : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kDefaultsKey = "QXOpenWalletPayments";
    // The customer numbers purchased since the user defaults were found unreadable.
    static constexpr const char* kEndedKey = "QXOpenWalletPaymentsEnded";

    static QXOpenWalletPayments& instance();

    // The purchase of `consNo` is handed to the wallet now: the wallet's answers from now on
    // belong to it.
    void begin(const QString& consNo);
    bool isOpen(const QString& consNo) const;
    // A "payStatus" of the wallet, read for the purchase last begun.
    void take(const QVariantMap& userInfo);
    // A purchase of `consNo` succeeded (through any channel): nothing of it is open any more.
    void purchased(const QString& consNo);
    // What the end of the process (a kill) leaves: the next instance() is a new object,
    // with only what was written down.
    static void endProcess();

signals:
    void changed(const QString& consNo);

private:
    QXOpenWalletPayments() = default;
    QVariantMap stored() const;
    void store(const QString& consNo, const QStringList& orders);
    // The wallet order `order` of the purchase last begun is open, or no longer.
    void note(const QString& order, bool open);
    static QStringList endedSinceDamage();

    QString consNo_;
};
