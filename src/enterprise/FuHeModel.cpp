/*
 * Splits the load reply object into its "fifteen" and "month" arrays and turns each into its model
 * list.
 */
#include "FuHeModel.h"
#include <QJsonObject>
#include "ModelList.h"

FuHeModel FuHeModel::fromJson(const QJsonValue& data) {
    const QJsonObject object = data.toObject();
    return {modelList<FifteenModel>(object.value("fifteen")), modelList<MonthModel>(object.value("month"))};
}
