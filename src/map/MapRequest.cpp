/*
 * Starts a GET on the shared network manager and parents the reply to context, so the reply is
 * destroyed with it. The timer aborts the transfer when it fires. The finished handler is bound to
 * context and reports success only for an error-free 2xx reply.
 */
#include "MapRequest.h"
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include "Clock.h"
#include "QXNetwork.h"

namespace qxmap {

void MapRequest::get(const QUrl& url, QObject* context, Done done, double timeoutSeconds) {
    if (!context || !url.isValid() || url.scheme().isEmpty()) {
        // An invalid or scheme-less URL still answers not ok, at once, unless there is no context
        // to answer to.
        if (context) done(false, {});
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // the process's one manager: the automation driver waits for its transfers
    QNetworkReply* reply = QXNetwork::manager()->get(request);
    reply->setParent(context); // the transfer dies with its owner
    // The timer is a child of the reply, so it goes away with it. Aborting makes finished fire
    // with an error, which reports not ok.
    auto* timer = new pf::Timer(reply, [reply] { reply->abort(); });
    timer->start(timeoutSeconds);
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
        const QByteArray body = ok ? reply->readAll() : QByteArray();
        reply->deleteLater();
        done(ok, body);
    });
}

} // namespace qxmap
