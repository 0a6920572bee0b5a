/*
 * Builds the mine pages' requests. The file and feedback requests both post to kPath with the
 * stored chosen customer number, and feedback adds its text. The password change sends a PUT to
 * cpassword, and its outcome comes from the result element of the XML reply.
 */
#include "MineVM.h"
#include <QJsonObject>
#include "ModelList.h"
#include "QXCipher.h"
#include "QXHttpHelper.h"
#include "QXUserDefault.h"
#include "QXXmlDocument.h"
#include "QXTool.h"

namespace {
QJsonObject chosenCustomer() { return {{"cons_no", QXUserDefault::sharedQXUserDefault().selectedConsNo()}}; }

// Gives the Base64 of the password enciphered with the account key, or nullopt when EncryptWithKey
// gives no cipher.
std::optional<QString> enciphered(const QString& password) {
    const auto cipher = QXCipher::EncryptWithKey(QXCipher::accountKey(), password);
    if (!cipher) return std::nullopt;
    return QString::fromLatin1(cipher->toBase64());
}
} // namespace

void MineVM::getMineInfo(std::function<void(const QList<MineInfoModel>&)> success, Text failure, QObject* context) {
    QXHttpHelper::post(QString::fromLatin1(kPath), chosenCustomer(),
                       [success](const QJsonValue& data) { success(modelList<MineInfoModel>(data)); }, failure, context);
}

void MineVM::postAdvice(const QString& text, Text success, Text failure, QObject* context) {
    QJsonObject data = chosenCustomer();
    data.insert("feed_back", text);
    // Success ignores the reply's data and always reports kFeedbackReceived.
    QXHttpHelper::post(QString::fromLatin1(kPath), data,
                       [success](const QJsonValue&) { success(QString::fromUtf8(kFeedbackReceived)); }, failure, context);
}

QString MineVM::resultWord(const QByteArray& body) {
    const QXXmlDocument doc = QXXmlDocument::parse(body);
    // Gives the text of the result element under the root: <r><result>succeed</result></r> gives
    // "succeed". An unparsable body or a missing element gives an empty string.
    return doc.isValid() ? doc.textAt("/*/result").value_or(QString()) : QString();
}

bool MineVM::passwordChanged(const QByteArray& body) { return resultWord(body) == QLatin1String("succeed"); }

void MineVM::putChangePwd(const QString& oldPassword, const QString& newPassword, Text success, Text failure,
                          std::function<void()> expired, QObject* context) {
    const QXHeaderList headers{{"oldpassword", enciphered(oldPassword)}, {"password", enciphered(newPassword)}};
    QXHttpHelper::shareManager().send("PUT", QStringLiteral("cpassword"), headers, {}, context,
                                      [success, failure, expired](const QXHttpResult& r) {
                                          // The checks run in order: transport failure first, then
                                          // an expired session, then success; anything else counts
                                          // as a failed change.
                                          if (!r.ok) failure(QString::fromUtf8(QXTool::kNetworkFailureText));
                                          else if (resultWord(r.body) == QLatin1String("sessionisold")) expired();
                                          else if (passwordChanged(r.body)) success(QString::fromUtf8(kPasswordChanged));
                                          else failure(QString::fromUtf8(kPasswordNotChanged));
                                      });
}
