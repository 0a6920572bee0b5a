/*
 * Posts a signing text to the payment platform and reports back through one of two callbacks: the
 * signature, or a failure. sign builds the form body with QXWalletOrder::signingBody and sends it
 * through QXNetwork. When the reply finishes, a 200 body goes to signatureOf. Each call owns a
 * fresh context object in call_, so a later call can cut off an earlier one.
 */
#include "QXOrderSigner.h"
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include "QXNetwork.h"
#include "QXWalletOrder.h"
#include "Strings.h"

QString QXOrderSigner::address() {
    return pf::Strings::localized(QString::fromLatin1(kDefaultPlatform)) + QString::fromLatin1(kPath);
}

QString QXOrderSigner::signatureOf(const QByteArray& body) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    const QJsonValue signature = doc.object().value(QStringLiteral("data")).toObject().value(QStringLiteral("SIGNDATA"));
    return signature.isString() ? signature.toString() : QString();
}

void QXOrderSigner::sign(const QString& signingText, Signed done, Failed failed) {
    // Deleting the previous context object drops its connection to the old reply's finished
    // signal, so a replaced call's handlers never run. On the first call this deletes a null
    // pointer, which does nothing.
    delete call_;
    call_ = new QObject(this);
    QNetworkRequest request{QUrl(address())};
    QXNetwork::setHeader(request, QStringLiteral("Content-Type"),
                         QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    QNetworkReply* reply =
        QXNetwork::send(request, "POST", QXWalletOrder::signingBody(signingText), kTimeout, call_);
    connect(reply, &QNetworkReply::finished, call_, [reply, done = std::move(done), failed = std::move(failed)] {
        // A reply that QXNetwork::completed rejects counts as status 0, which is logged and fails
        // like any other non-200 status.
        const int status = QXNetwork::completed(reply)
                               ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
                               : 0;
        const QString signature = status == 200 ? signatureOf(reply->readAll()) : QString();
        if (status != 200) qDebug().noquote() << QStringLiteral("网络连接错误，错误编号%1").arg(status);
        // A 200 reply whose JSON has no string data.SIGNDATA, or an empty one, also fails here,
        // but without the log line.
        if (signature.isEmpty()) {
            if (failed) failed();
            return;
        }
        if (done) done(signature);
    });
}
