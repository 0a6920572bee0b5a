/*
 * Builds debit records from reply elements; listFrom keeps the quick-pay elements that
 * isDebitElement accepts, in reply order.
 */
#include "debitModel.h"

debitModel debitModel::fromReply(const QJsonObject& element) {
    debitModel m;
    m.fill(element);
    return m;
}

QList<debitModel> debitModel::listFrom(const QJsonValue& rec) {
    QList<debitModel> list;
    for (const QJsonObject& e : elements(rec, [](const QJsonObject& e) { return quickElement(e) && isDebitElement(e); }))
        list << fromReply(e);
    return list;
}
