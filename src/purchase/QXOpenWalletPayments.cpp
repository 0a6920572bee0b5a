#include "QXOpenWalletPayments.h"
#include <QStringList>
#include "NotificationCenter.h"
#include "QXWalletEntry.h"
#include "UserDefaults.h"

QXOpenWalletPayments& QXOpenWalletPayments::instance() {
    // Never destroyed: the wallet may answer while the process winds down.
    static auto* payments = new QXOpenWalletPayments;
    return *payments;
}

void QXOpenWalletPayments::begin(const QString& consNo) {
    consNo_ = consNo;
    auto& center = pf::NotificationCenter::defaultCenter();
    center.removeObserver(this, QString::fromLatin1(QXWalletEntry::kNotification));
    center.addObserver(this, QString::fromLatin1(QXWalletEntry::kNotification), [this](const pf::Notification& n) { take(n.userInfo); });
}

bool QXOpenWalletPayments::isOpen(const QString& consNo) const {
    return !consNo.isEmpty() && !stored().value(consNo).toStringList().isEmpty();
}

void QXOpenWalletPayments::take(const QVariantMap& userInfo) {
    if (consNo_.isEmpty()) return;
    const QString result = userInfo.value(QLatin1String(QXWalletEntry::kResultKey)).toString();
    const QString order = userInfo.value(QLatin1String(QXWalletEntry::kOrderKey)).toString();
    QStringList orders = stored().value(consNo_).toStringList();
    if (result == QLatin1String(QXWalletEntry::kPending)) {
        if (orders.contains(order)) return;
        orders << order;
    } else if (result == QLatin1String("succeed")) {
        if (orders.isEmpty()) return;
        orders.clear();
    } else if (!orders.removeAll(order)) {
        return;
    }
    store(consNo_, orders);
}

QVariantMap QXOpenWalletPayments::stored() const {
    return pf::UserDefaults::standard().objectForKey(QString::fromLatin1(kDefaultsKey)).toMap();
}

void QXOpenWalletPayments::store(const QString& consNo, const QStringList& orders) {
    QVariantMap all = stored();
    if (orders.isEmpty()) all.remove(consNo);
    else all.insert(consNo, orders);
    pf::UserDefaults::standard().setObject(all.isEmpty() ? QVariant() : QVariant(all), QString::fromLatin1(kDefaultsKey));
    emit changed(consNo);
}
