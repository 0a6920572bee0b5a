/*
 * Sends the consumption page's three requests through QXHttpHelper::post and turns each reply into
 * the form its caller takes. The totals and details requests carry the customer number chosen in
 * the session at the moment each is sent. The types request sends no body and stores the type
 * names in the session before the caller's success runs.
 */
#include "DianLiangVM.h"
#include <QJsonArray>
#include <QJsonObject>
#include "ModelList.h"
#include "QXHttpHelper.h"
#include "QXUserDefault.h"

namespace {
QString chosenConsNo() { return QXUserDefault::sharedQXUserDefault().selectedConsNo(); }
} // namespace

void DianLiangVM::getTotalDianLiang(std::function<void(const DianLiangModel&)> success, Failure failure,
                                    QObject* context) {
    QXHttpHelper::post(QString::fromLatin1(kTotalPath), QJsonObject{{"cons_no", chosenConsNo()}},
                       [success](const QJsonValue& data) { success(DianLiangModel::fromJson(data)); }, failure, context);
}

void DianLiangVM::getDianLiangDetails(const DetailParams& params, std::function<void(const QList<DLTypeModel>&)> success,
                                      Failure failure, QObject* context) {
    const QJsonObject data{{"cons_no", chosenConsNo()},
                           {"date_type", params.dateType},
                           {"p_date", params.pDate},
                           {"elec_type", QString::number(params.elecType)}};
    QXHttpHelper::post(
        QString::fromLatin1(kDetailsPath), data,
        [success](const QJsonValue& reply) {
            const QJsonObject object = reply.toObject();
            success(modelList<DLTypeModel>(object.contains("d") ? object.value("d") : object.value("m")));
        },
        failure, context);
}

void DianLiangVM::getEletype(std::function<void(const QJsonValue&)> success, Failure failure, QObject* context) {
    QXHttpHelper::post(
        QString::fromLatin1(kTypesPath), QJsonValue(),
        [success](const QJsonValue& reply) {
            QStringList names;
            // An entry without "elec_type" adds an empty name, so every name keeps its position
            // and type n stays the n-th entry.
            for (const QJsonValue& v : reply.toArray()) names << v.toObject().value("elec_type").toString("");
            // Stored before success runs, so the caller's setEleTypesData reads the new names.
            QXUserDefault::sharedQXUserDefault().setEleTypes(names);
            success(reply);
        },
        failure, context);
}
