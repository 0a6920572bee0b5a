/*
 * Builds quick-pay card records from reply JSON: fill() reads the card fields shared with the base
 * record, ISNEWOPEN is added, and listFrom keeps only the elements quickElement accepts.
 */
#include "QuickBankModel.h"

QuickBankModel QuickBankModel::fromReply(const QJsonObject& element) {
    QuickBankModel m;
    m.fill(element);
    m.ISNEWOPEN = text(element, "ISNEWOPEN");
    return m;
}

QList<QuickBankModel> QuickBankModel::listFrom(const QJsonValue& rec) {
    QList<QuickBankModel> list;
    for (const QJsonObject& e : elements(rec, quickElement)) list << fromReply(e);
    return list;
}
