/*
 * Sends the two password calls through one lazily made QXNetRequest and turns each XML reply into
 * a single string for the owner. RequestPassword sends phone and identity number with GET.
 * RequestChangePasswordN enciphers both passwords first and sends them with PUT. SuccessRequest
 * reads the reply's result and resultinfo elements and hands the owner one value.
 */
#include "QXUserPasswordDAO.h"
#include <QLoggingCategory>
#include "QXAccountCipher.h"
#include "QXNetRequest.h"
#include "QXXmlDocument.h"

Q_DECLARE_LOGGING_CATEGORY(lcAccount)

QXUserPasswordDAO::QXUserPasswordDAO(QObject* parent) : QXBaseDAO(parent) {}

QXUserPasswordDAO::~QXUserPasswordDAO() = default;

QXNetRequest* QXUserPasswordDAO::requestObject() {
    // Made on first use and kept, so both calls share one request object that shows its own
    // failure alerts and reports back to this DAO.
    if (!request) {
        request = new QXNetRequest(this);
        request->setIsShowAlert(true);
        request->setDelegate(this);
    }
    return request;
}

void QXUserPasswordDAO::RequestPassword(const QString& phone, const QString& CardId) {
    // Both parameters travel as query fields of a GET with an empty body.
    requestObject()->RequestPostData(QXNetRequest::restBase() + QStringLiteral("password"), {}, QStringLiteral("GET"),
                              {{"cardid", CardId}, {"tel", phone}});
}

void QXUserPasswordDAO::RequestChangePasswordN(const QString& sessionKey, const QString& oldPassword,
                                               const QString& newPassword) {
    QXNetRequest* r = requestObject();
    // Both passwords are enciphered before anything is sent.
    const auto oldText = QXAccountCipher::cipherText(oldPassword);
    const auto newText = QXAccountCipher::cipherText(newPassword);
    // If either one fails, no request is made, but the owner still hears one empty SuccessRequest,
    // just as for an unreadable reply.
    if (!oldText || !newText) {
        qCWarning(lcAccount) << "password change not sent: a password cannot be enciphered";
        if (auto* d = delegate()) d->SuccessRequest(QByteArray());
        return;
    }
    r->RequestPostData(QXNetRequest::restBase() + QStringLiteral("cpassword"), {}, QStringLiteral("PUT"),
                       {{"session_key", sessionKey}, {"oldpassword", *oldText}, {"password", *newText}});
}

// False while no request object exists yet.
bool QXUserPasswordDAO::failureAlerted(const QString& error) const { return request && request->failureAlerted(error); }

void QXUserPasswordDAO::SuccessRequest(const QByteArray& data) {
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    QXRequestDelegate* d = delegate();
    QXXmlElement result, info;
    // An unparsable reply leaves both elements null, which the choice below treats like a reply
    // with no result.
    if (doc.isValid()) {
        const QXXmlElement root = doc.root();
        result = root.firstChild(QStringLiteral("result"));
        info = root.firstChild(QStringLiteral("resultinfo"));
    }
    // With no owner the reply is dropped after parsing.
    if (!d) return;
    // Order of choice: no result gives empty; result "succeed" gives "succeed"; any other result
    // gives the resultinfo text, or empty when there is none.
    if (result.isNull()) d->SuccessRequest(QByteArray());
    else if (result.text() == QLatin1String("succeed")) d->SuccessRequest(QByteArrayLiteral("succeed"));
    else if (!info.isNull()) d->SuccessRequest(info.text().toUtf8());
    else d->SuccessRequest(QByteArray());
}
