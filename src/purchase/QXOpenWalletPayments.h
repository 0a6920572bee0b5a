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
// The record is kept in the user defaults, so it survives a restart: the wallet service
// offers no way to ask about an order once its wallet session has ended, and forgetting
// it would reopen exactly the road to a second charge. It ends when the wallet settles
// the order ("fail" for it), or when a later payment of the same customer succeeds (the
// customer paid again knowingly, and the warning has done its work).
//
//   QXOpenWalletPayments::instance().begin(consNo);   // just before the wallet takes the order
//   if (QXOpenWalletPayments::instance().isOpen(consNo)) askFirst();
class QXOpenWalletPayments : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kDefaultsKey = "QXOpenWalletPayments";

    static QXOpenWalletPayments& instance();

    // The purchase of `consNo` is handed to the wallet now: the wallet's answers from now on
    // belong to it.
    void begin(const QString& consNo);
    bool isOpen(const QString& consNo) const;
    // A "payStatus" of the wallet, read for the purchase last begun.
    void take(const QVariantMap& userInfo);

signals:
    void changed(const QString& consNo);

private:
    QXOpenWalletPayments() = default;
    QVariantMap stored() const;
    void store(const QString& consNo, const QStringList& orders);

    QString consNo_;
};
