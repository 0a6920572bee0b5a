/*
 * Sends the two bills-page requests. Both post the same body to their own path; parameters builds
 * it from the month list and the customer chosen at the moment of the call. Each turns the reply's
 * data into a model list with modelList before handing it to success.
 */
#include "BillVM.h"
#include <QJsonArray>
#include <QJsonObject>
#include "ModelList.h"
#include "QXHttpHelper.h"
#include "QXUserDefault.h"

namespace {
// {"cons_no": the chosen customer's number at the moment of the call, "data": [{"ym"}, ...]}.
QJsonObject parameters(const QStringList& yms) {
    QJsonArray items;
    // One object per month, in the order given; an empty list sends an empty data array.
    for (const QString& ym : yms) items.append(QJsonObject{{"ym", ym}});
    return {{"cons_no", QXUserDefault::sharedQXUserDefault().selectedConsNo()}, {"data", items}};
}
} // namespace

void BillVM::getElecBill(const QStringList& yms, std::function<void(const QList<BillModel>&)> success, Failure failure,
                         QObject* context) {
    QXHttpHelper::post(QString::fromLatin1(kBillPath), parameters(yms),
                       [success](const QJsonValue& data) { success(modelList<BillModel>(data)); }, failure, context);
}

void BillVM::getPayRecord(const QStringList& yms, std::function<void(const QList<PayRecordModel>&)> success,
                          Failure failure, QObject* context) {
    QXHttpHelper::post(QString::fromLatin1(kPayPath), parameters(yms),
                       [success](const QJsonValue& data) { success(modelList<PayRecordModel>(data)); }, failure, context);
}
