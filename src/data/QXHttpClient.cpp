/*
 * Builds each request from a base-resolved address and the shared and per-call headers, hands it
 * to QXNetwork::send under the caller's owner, and turns the finished reply into a QXHttpResult.
 * result() checks three things in order: whether the transfer completed (a time-out is told apart
 * from other failures), whether the HTTP status is 2xx, and whether the media type is in the
 * accepted list. Only a reply that passes all three is ok.
 */
#include "QXHttpClient.h"
#include <QNetworkReply>
#include <QNetworkRequest>
#include "QXNetwork.h"

QXHttpClient::QXHttpClient(BaseProvider base, HeaderProvider headers)
    : base_(std::move(base)), headers_(std::move(headers)) {}

const QStringList& QXHttpClient::acceptedContentTypes() {
    static const QStringList types{"application/json", "text/json", "text/javascript",
                                   "text/html", "text/xml", "text/plain"};
    return types;
}

QUrl QXHttpClient::resolve(const QString& path) const {
    const QUrl given(path);
    // A path that has a scheme is used as given, and so is every path when there is no base
    // provider. Otherwise the base text is prepended verbatim, so "b/1" with base ".../rest/"
    // becomes ".../rest/b/1".
    if (!given.scheme().isEmpty() || !base_) return given;
    return QUrl(base_() + path);
}

void QXHttpClient::send(const QByteArray& method, const QString& path, const QXHeaderList& headers,
                        const QByteArray& body, QObject* context, Done done) const {
    if (!context) {
        qWarning("request without an owner not sent");
        if (done) done(QXHttpResult{false, 0, {}, QStringLiteral("no owner")});
        return;
    }
    QNetworkRequest request(resolve(path));
    QXHeaderList all = headers_ ? headers_() : QXHeaderList();
    // Shared items are set first and per-call items after, so a per-call header with the same name
    // replaces the shared one.
    all += headers;
    for (const auto& item : all)
        if (item.value) QXNetwork::setHeader(request, item.key, *item.value);
    QNetworkReply* reply = QXNetwork::send(request, method, body, kTimeout, context);
    QObject::connect(reply, &QNetworkReply::finished, context,
                     [reply, done = std::move(done)] { if (done) done(result(reply)); });
}

QXHttpResult QXHttpClient::result(QNetworkReply* reply) {
    QXHttpResult r;
    if (!QXNetwork::completed(reply)) {
        r.error = QXNetwork::timedOut(reply) ? QStringLiteral("The request timed out.") : reply->errorString();
        return r;
    }
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.body = reply->readAll();
    if (r.status < 200 || r.status > 299) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toLower();
        r.error = QStringLiteral("Request failed: %1 (%2)").arg(reason).arg(r.status);
        return r;
    }
    // Only the media type before any ";" parameters counts, lower-cased: "Application/JSON;
    // charset=utf-8" reads "application/json".
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().section(';', 0, 0).trimmed().toLower();
    // An answer with neither a type nor a body passes. A body without a type fails, as does any
    // type missing from the list.
    if (!(type.isEmpty() && r.body.isEmpty()) && !acceptedContentTypes().contains(type)) {
        r.error = QStringLiteral("Request failed: unacceptable content-type: %1").arg(type);
        return r;
    }
    r.ok = true;
    return r;
}
