/*
 * Keeps one open application per kind and account in the user defaults as a single map of its
 * fields, and reads it back into the struct. A key that is missing, or that holds no map or an
 * empty one, loads as nothing; a field missing from the map reads as empty or false.
 */
#include "QXOpenApplication.h"
#include <QVariantMap>
#include "UserDefaults.h"

namespace {
// The kind's prefix joined to the account: for account "A", a fault report is kept under
// "openFaultReport_A" and a service application under "openServiceApplication_A".
QString keyOf(QXOpenApplication::Kind kind, const QString& account) {
    return (kind == QXOpenApplication::Kind::FaultReport ? QStringLiteral("openFaultReport_")
                                                          : QStringLiteral("openServiceApplication_")) +
           account;
}
} // namespace

std::optional<QXOpenApplication> QXOpenApplication::load(Kind kind, const QString& account) {
    const QVariantMap m = pf::UserDefaults::standard().objectForKey(keyOf(kind, account)).toMap();
    if (m.isEmpty()) return std::nullopt;
    QXOpenApplication a;
    const QVariantMap values = m.value(QStringLiteral("values")).toMap();
    // Each stored value is read back as text, whatever variant type it was kept as.
    for (auto it = values.begin(); it != values.end(); ++it) a.values.insert(it.key(), it.value().toString());
    for (const QString& id : m.value(QStringLiteral("before")).toStringList()) a.before.insert(id);
    a.mayHaveLeft = m.value(QStringLiteral("mayHaveLeft")).toBool();
    a.filed = m.value(QStringLiteral("filed")).toBool();
    a.id = m.value(QStringLiteral("id")).toString();
    return a;
}

bool QXOpenApplication::keep(Kind kind, const QString& account) const {
    QVariantMap values;
    // The entries are copied into a variant map because the defaults hold variants; the set of
    // earlier records is kept as a list in the set's own order.
    for (auto it = this->values.begin(); it != this->values.end(); ++it) values.insert(it.key(), it.value());
    return pf::UserDefaults::standard().setObject(QVariantMap{{QStringLiteral("values"), values},
                                                       {QStringLiteral("before"), QStringList(before.begin(), before.end())},
                                                       {QStringLiteral("mayHaveLeft"), mayHaveLeft},
                                                       {QStringLiteral("filed"), filed},
                                                       {QStringLiteral("id"), id}},
                                           keyOf(kind, account));
}

void QXOpenApplication::drop(Kind kind, const QString& account) { pf::UserDefaults::standard().removeObjectForKey(keyOf(kind, account)); }
