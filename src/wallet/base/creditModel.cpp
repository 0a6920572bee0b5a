/*
 * Builds credit records from reply elements; listFrom keeps the quick-pay elements that
 * isDebitElement rejects, in reply order.
 */
#include "creditModel.h"

creditModel creditModel::fromReply(const QJsonObject& element) {
    creditModel m;
    m.fill(element);
    return m;
}

QList<creditModel> creditModel::listFrom(const QJsonValue& rec) {
    QList<creditModel> list;
    for (const QJsonObject& e : elements(rec, [](const QJsonObject& e) { return quickElement(e) && !isDebitElement(e); }))
        list << fromReply(e);
    return list;
}
