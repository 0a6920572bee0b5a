/*
 * Builds the home page's two enterprise requests: the account's customer list, keyed by the stored
 * phone, and one customer's real-time figures. Each reply's data goes through modelList, so a
 * reply whose data is not a list reaches success as an empty list.
 */
#include "MainVM.h"
#include <QJsonObject>
#include "ModelList.h"
#include "QXHttpHelper.h"
#include "QXUserDefault.h"


void MainVM::getBindInfo(std::function<void(const QList<ConsModel>&)> success, Failure failure, QObject* context) {
    const QString phone = QXUserDefault::sharedQXUserDefault().phone();
    // A null phone is sent as an empty string, so account_id is always a JSON string and never
    // null.
    QXHttpHelper::post(QString::fromLatin1(kConsPath), QJsonObject{{"account_id", phone.isNull() ? QString("") : phone}},
                       [success](const QJsonValue& data) { success(modelList<ConsModel>(data)); }, failure, context);
}

void MainVM::getRealtimeInfo(const QString& consNo, std::function<void(const QList<RealtimeModel>&)> success,
                             Failure failure, QObject* context) {
    QXHttpHelper::post(QString::fromLatin1(kRealtimePath), QJsonObject{{"cons_no", consNo}},
                       [success](const QJsonValue& data) { success(modelList<RealtimeModel>(data)); }, failure, context);
}
