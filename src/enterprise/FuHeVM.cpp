/*
 * Posts the chosen customer's number to the load path and hands the parsed FuHeModel to success.
 * The failure callback and the context go to the HTTP helper unchanged.
 */
#include "FuHeVM.h"
#include <QJsonObject>
#include "QXHttpHelper.h"
#include "QXUserDefault.h"

void FuHeVM::getFuHeData(std::function<void(const FuHeModel&)> success, std::function<void(const QString&)> failure,
                         QObject* context) {
    const QJsonObject data{{"cons_no", QXUserDefault::sharedQXUserDefault().selectedConsNo()}};
    QXHttpHelper::post(QString::fromLatin1(kPath), data,
                       [success](const QJsonValue& reply) { success(FuHeModel::fromJson(reply)); }, failure, context);
}
