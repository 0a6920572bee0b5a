/*
 * Reads bound-card data out of a qbindedcard reply: fill copies each element key into the field of
 * the same name, elements picks the objects of a "REC" list that a predicate keeps, and
 * quickElement and isDebitElement test a raw element the same way isQuick and isDebit test a
 * filled record.
 */
#include "WalvexCardRecord.h"
#include <QJsonArray>

QString WalvexCardRecord::text(const QJsonObject& element, const char* key) {
    // A missing key or a non-text value gives empty text, so the field stays empty.
    return element.value(QLatin1String(key)).toString();
}

void WalvexCardRecord::fill(const QJsonObject& e) {
    ACTCNM = text(e, "ACTCNM");
    BIND_CRD_ID = text(e, "BIND_CRD_ID");
    BNKNM = text(e, "BNKNM");
    BNKNO = text(e, "BNKNO");
    BNKTYP = text(e, "BNKTYP");
    CRDNOLAST = text(e, "CRDNOLAST");
    CRDTYP = text(e, "CRDTYP");
    ISCASH = text(e, "ISCASH");
    ISQUICK = text(e, "ISQUICK");
    ISWITHDRAWDEPOSIT = text(e, "ISWITHDRAWDEPOSIT");
    OPNBNKCNM = text(e, "OPNBNKCNM");
    RELCRDNOLAST = text(e, "RELCRDNOLAST");
}

QString WalvexCardRecord::kindText() const {
    // Any ISWITHDRAWDEPOSIT other than "N", including empty, counts as a credit card.
    return isDebit() ? QStringLiteral("储蓄卡") : QStringLiteral("信用卡");
}

QList<QJsonObject> WalvexCardRecord::elements(const QJsonValue& rec,
                                              const std::function<bool(const QJsonObject&)>& keep) {
    QList<QJsonObject> list;
    // A "REC" that is not an array reads as an empty array, and non-object entries are skipped, so
    // a malformed list yields an empty result instead of an error.
    for (const QJsonValue& v : rec.toArray())
        if (v.isObject() && keep(v.toObject())) list << v.toObject();
    return list;
}

bool WalvexCardRecord::quickElement(const QJsonObject& element) {
    return element.value(QLatin1String("ISQUICK")).toString() == QLatin1String("1");
}

bool WalvexCardRecord::isDebitElement(const QJsonObject& element) {
    return element.value(QLatin1String("ISWITHDRAWDEPOSIT")).toString() == QLatin1String("N");
}
