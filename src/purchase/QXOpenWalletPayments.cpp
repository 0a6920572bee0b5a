/*
 * Keeps the open wallet orders in the user defaults under kDefaultsKey, as a map from customer
 * number to a list of orders, through one instance for the whole process. begin ties the instance
 * to a customer number and subscribes it again to the wallet's result and mark notifications,
 * which arrive at take and note. purchased clears a number. Every read goes through stored, which
 * marks the defaults damaged and yields an empty map when the value has the wrong shape, after
 * which isOpen treats every number missing from kEndedKey as open. Each write emits changed.
 */
#include "QXOpenWalletPayments.h"
#include <QStringList>
#include <algorithm>
#include <utility>
#include "NotificationCenter.h"
#include "QXWalletEntry.h"
#include "UserDefaults.h"

namespace {
QXOpenWalletPayments*& current() {
    // Never destroyed while the process runs: the wallet may answer while it winds down.
    static QXOpenWalletPayments* payments = nullptr;
    return payments;
}

// What store() writes: by customer number, the list of its open orders.
bool holdsOrderLists(const QVariant& value) {
    // An empty map passes, since all_of holds over no elements.
    if (value.typeId() != QMetaType::QVariantMap) return false;
    const QVariantMap all = value.toMap();
    return std::all_of(all.cbegin(), all.cend(), [](const QVariant& orders) {
        return orders.typeId() == QMetaType::QStringList;
    });
}
} // namespace

QXOpenWalletPayments& QXOpenWalletPayments::instance() {
    // Made on first use; endProcess deletes it, so the next call makes a new one.
    if (!current()) current() = new QXOpenWalletPayments;
    return *current();
}

void QXOpenWalletPayments::endProcess() { delete std::exchange(current(), nullptr); }

void QXOpenWalletPayments::begin(const QString& consNo) {
    consNo_ = consNo;
    auto& center = pf::NotificationCenter::defaultCenter();
    // Removing both observers first keeps repeated begin calls from adding a second handler, so
    // each notification is handled once.
    center.removeObserver(this, QString::fromLatin1(QXWalletEntry::kNotification));
    center.removeObserver(this, QString::fromLatin1(QXWalletEntry::kMarkNotification));
    center.addObserver(this, QString::fromLatin1(QXWalletEntry::kNotification), [this](const pf::Notification& n) { take(n.userInfo); });
    center.addObserver(this, QString::fromLatin1(QXWalletEntry::kMarkNotification), [this](const pf::Notification& n) {
        note(n.userInfo.value(QLatin1String(QXWalletEntry::kOrderKey)).toString(),
             n.userInfo.value(QLatin1String(QXWalletEntry::kMarkKey)).toBool());
    });
}

bool QXOpenWalletPayments::isOpen(const QString& consNo) const {
    if (consNo.isEmpty()) return false;
    if (!stored().value(consNo).toStringList().isEmpty()) return true;
    // What the unreadable file held is unknown, which is not "nothing open".
    return !pf::UserDefaults::standard().damagedAt().isEmpty() && !endedSinceDamage().contains(consNo);
}

void QXOpenWalletPayments::purchased(const QString& consNo) {
    if (consNo.isEmpty()) return;
    auto& defaults = pf::UserDefaults::standard();
    QStringList ended = endedSinceDamage();
    // A number is recorded as ended only while the defaults are marked damaged and only once.
    if (!defaults.damagedAt().isEmpty() && !ended.contains(consNo)) {
        defaults.setObject(ended << consNo, QString::fromLatin1(kEndedKey));
        emit changed(consNo);
    }
    // store runs only when orders exist, which avoids a needless write and a second changed
    // signal.
    if (!stored().value(consNo).toStringList().isEmpty()) store(consNo, {});
}

QStringList QXOpenWalletPayments::endedSinceDamage() {
    return pf::UserDefaults::standard().objectForKey(QString::fromLatin1(kEndedKey), QMetaType::QStringList).toStringList();
}

void QXOpenWalletPayments::take(const QVariantMap& userInfo) {
    const QString result = userInfo.value(QLatin1String(QXWalletEntry::kResultKey)).toString();
    const QString order = userInfo.value(QLatin1String(QXWalletEntry::kOrderKey)).toString();
    // Success settles the number last begun, whatever the order; any other result keeps the order
    // open only when it is pending and closes it otherwise.
    if (result == QLatin1String("succeed")) purchased(consNo_);
    else note(order, result == QLatin1String(QXWalletEntry::kPending));
}

void QXOpenWalletPayments::note(const QString& order, bool open) {
    if (consNo_.isEmpty()) return;
    QStringList orders = stored().value(consNo_).toStringList();
    // Nothing is written or signalled when the order is already in the wanted state, for instance
    // open requested and already listed.
    if (open == orders.contains(order)) return;
    if (open) orders << order;
    else orders.removeAll(order);
    store(consNo_, orders);
}

QVariantMap QXOpenWalletPayments::stored() const {
    auto& defaults = pf::UserDefaults::standard();
    const QString key = QString::fromLatin1(kDefaultsKey);
    const QVariant all = defaults.objectForKey(key);
    if (!all.isValid() || holdsOrderLists(all)) return all.toMap();
    // Whatever stood here is unknown now, also for the numbers purchased since an earlier loss.
    defaults.removeObjectForKey(QString::fromLatin1(kEndedKey));
    defaults.markDamaged(key, QStringLiteral("not a map of order lists"));
    return {};
}

void QXOpenWalletPayments::store(const QString& consNo, const QStringList& orders) {
    QVariantMap all = stored();
    if (orders.isEmpty()) all.remove(consNo);
    else all.insert(consNo, orders);
    // An emptied map is written as an invalid QVariant, which stored reads back as an empty map.
    pf::UserDefaults::standard().setObject(all.isEmpty() ? QVariant() : QVariant(all), QString::fromLatin1(kDefaultsKey));
    emit changed(consNo);
}
