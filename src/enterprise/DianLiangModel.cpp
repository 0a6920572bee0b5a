/*
 * Builds the consumption totals from a reply object's "seven_day" and "six_month" lists of day
 * entries.
 */
#include "DianLiangModel.h"
#include <QJsonObject>
#include "ModelList.h"

DianLiangModel DianLiangModel::fromJson(const QJsonValue& data) {
    const QJsonObject object = data.toObject();
    return {modelList<DayModel>(object.value("seven_day")), modelList<DayModel>(object.value("six_month"))};
}
