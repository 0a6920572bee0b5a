/*
 * Sends the service tab's two requests and turns their replies into model lists. The power-cut
 * request posts JSON through the shared helper; the region request is a GET whose reply is XML,
 * parsed by parseCitys. Each caller gets exactly one callback, success or failure, tied to
 * context.
 */
#include "ServiceVM.h"
#include <QJsonObject>
#include <QUrl>
#include "ModelList.h"
#include "QXBusiAcceptDAO.h"
#include "QXHttpHelper.h"
#include "QXUserDefault.h"
#include "QXXmlDocument.h"
#include "QXXmlElement.h"
#include "QXTool.h"

void ServiceVM::getPowerCutInfo(std::function<void(const QList<PowerCutModel>&)> success, Failure failure,
                                QObject* context) {
    // The customer number is read from the session at call time; with no chosen customer it is "",
    // and the request is still sent.
    QXHttpHelper::post(QString::fromLatin1(kPowerCutPath),
                       QJsonObject{{"cons_no", QXUserDefault::sharedQXUserDefault().selectedConsNo()}},
                       [success](const QJsonValue& data) { success(modelList<PowerCutModel>(data)); }, failure, context);
}

std::optional<QList<CityModel>> ServiceVM::parseCitys(const QByteArray& body) {
    const QXXmlDocument doc = QXXmlDocument::parse(body);
    if (!doc.isValid() || doc.textAt("/*/result").value_or(QString()) != QLatin1String("succeed")) return std::nullopt;
    const QList<QXXmlElement> entities = doc.select("/*/addr/entity");
    // A reply without any entity counts as a failure, not as an empty list.
    if (entities.isEmpty()) return std::nullopt;
    QList<CityModel> list;
    for (const QXXmlElement& e : entities) list.append(CityModel::fromElement(e));
    return list;
}

void ServiceVM::getCitys(const QString& code, const QString& type, std::function<void(const QList<CityModel>&)> success,
                         Failure failure, QObject* context) {
    // Each segment is percent-encoded, so a space or slash in type or code cannot add path
    // segments: "A B" becomes "A%20B".
    auto seg = [](const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    const QString path = QStringLiteral("business/addr/%1/%2").arg(seg(type), seg(code));
    QXHttpHelper::shareManager().send("GET", path, {{"session_key", QXBusiAcceptDAO::regionDigest(type, code)}}, {}, context,
                                      [success, failure](const QXHttpResult& r) {
                                          // A transport failure reports the general network text;
                                          // a reply that arrived but does not parse reports
                                          // kCityFailure.
                                          if (!r.ok) return failure(QString::fromUtf8(QXTool::kNetworkFailureText));
                                          if (const auto list = parseCitys(r.body)) success(*list);
                                          else failure(QString::fromUtf8(kCityFailure));
                                      });
}
