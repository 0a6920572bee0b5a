/*
 * Sends one form POST through QXNetwork and hands the collected reply to exactly one of two stored
 * callbacks. Both postDownloadFromUrl overloads store the callbacks and call start, which builds
 * an uncached request, empties the buffer and wires the reply's signals. Each readyRead appends to
 * downloadData_, and finished leads to finish. finish schedules the object's deletion, then runs
 * the failure callback when the reply did not complete, or reads the last bytes and the HTTP
 * status and runs the success callback. escape and formBody build the body for the map overload.
 */
#include "WalvexHttpPostRequest.h"
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include "QXNetwork.h"

WalvexHttpPostRequest::WalvexHttpPostRequest(QObject* owner) : QObject(owner) {}

// Encodes the UTF-8 bytes one at a time: a space (0x20) becomes hex[2] and hex[0], giving "%20",
// and a character of two UTF-8 bytes gives two such triples.
QByteArray WalvexHttpPostRequest::escape(const QString& text) {
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    // Three output bytes per input byte is the most any byte can need, so the buffer never has to
    // grow again.
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                           u == '_' || u == '.' || u == '~' || u == '[' || u == ']';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 0xF];
        }
    }
    return out;
}

QByteArray WalvexHttpPostRequest::formBody(const WalvexParams& param) {
    QByteArray body;
    for (auto it = param.cbegin(); it != param.cend(); ++it) { // QMap: ordered by name
        if (!body.isEmpty()) body += '&';
        body += escape(it.key());
        // A null value writes the name alone with no "=", while an empty but non-null value writes
        // "name="; so {"data": "x y"} gives "data=x%20y".
        if (!it.value().isNull()) body += '=' + escape(it.value());
    }
    return body;
}

void WalvexHttpPostRequest::postDownloadFromUrl(const QString& url, const WalvexParams& param, Success success,
                                                Failure failure) {
    success_ = std::move(success);
    failure_ = std::move(failure);
    start(url, formBody(param), "application/x-www-form-urlencoded; charset=utf-8");
}

void WalvexHttpPostRequest::postDownloadFromUrl(const QString& url, const QByteArray& body, Success success,
                                                Failure failure) {
    success_ = std::move(success);
    failure_ = std::move(failure);
    start(url, body, "application/x-www-form-urlencoded");
}

void WalvexHttpPostRequest::start(const QString& url, const QByteArray& body, const QByteArray& contentType) {
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setRawHeader("Content-Length", QByteArray::number(body.size()));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    downloadData_.clear();
    QNetworkReply* reply = QXNetwork::send(request, "POST", body, kTimeout, this);
    // Whenever the reply's headers change, the bytes gathered so far are dropped, so the buffer
    // holds only the body that follows the latest headers.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { downloadData_.clear(); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { downloadData_ += reply->readAll(); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void WalvexHttpPostRequest::finish(QNetworkReply* reply) {
    // Called once; the object goes after its callback, so nothing can call twice.
    deleteLater();
    if (!QXNetwork::completed(reply)) {
        const bool late = QXNetwork::timedOut(reply);
        const WalvexHttpError error{int(reply->error()),
                                    late ? QStringLiteral("The request timed out.") : reply->errorString(), late,
                                    QXNetwork::bodyUnsent(reply)};
        // std::exchange empties the member before the call, so the callback cannot run a second
        // time and its captures go with the local copy.
        if (auto failure = std::exchange(failure_, {})) failure(error);
        return;
    }
    downloadData_ += reply->readAll();
    // A reply that carries no status attribute leaves 0 here.
    status_ = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (auto success = std::exchange(success_, {})) success(this);
}
