/*
 * QJsonValue::toString() gives empty text for a missing or non-string value, so a numeric BNKNO
 * ends up empty.
 */
#include "showBankModel.h"

showBankModel showBankModel::fromReply(const QJsonObject& element) {
    return {element.value(QLatin1String("BNKNM")).toString(), element.value(QLatin1String("BNKNO")).toString()};
}

QList<showBankModel> showBankModel::listFrom(const QJsonValue& rec) {
    QList<showBankModel> list;
    for (const QJsonValue& v : rec.toArray())
        if (v.isObject()) list << fromReply(v.toObject());
    return list;
}
