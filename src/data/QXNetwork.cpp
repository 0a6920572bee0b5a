#include "QXNetwork.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include "Clock.h"
#include "InFlightNetworkAccessManager.h"
#include "Paths.h"
#include "QXOneShotBody.h"
#include "Strings.h"

Q_LOGGING_CATEGORY(qxNet, "qx.net", QtWarningMsg)

namespace {
const char* kTimedOut = "qx_timedOut";
const char* kOutlivesOwner = "qx_outlivesOwner";
const char* kReceived = "qx_received";
const char* kHeadersBefore = "qx_headersBefore";
const char* kHeadersNow = "qx_headersNow";

// The headers that say how an answer's body is framed, by lower-case name.
QVariantMap framing(const QNetworkReply* reply) {
    QVariantMap headers;
    for (const char* name : {"content-length", "transfer-encoding", "content-encoding"})
        if (reply->hasRawHeader(name)) headers.insert(name, reply->rawHeader(name));
    return headers;
}

// Qt tells each answer's headers (metaDataChanged) and clears them as it follows a redirection.
// At times it then puts the redirection's headers back and joins the answer's to them, a name
// both sent reading "theirs, its own": what stood at the notice before the answer's is not its.
void noteHeaders(QNetworkReply* reply) {
    reply->setProperty(kHeadersBefore, reply->property(kHeadersNow));
    reply->setProperty(kHeadersNow, framing(reply));
}

void forgetHeaders(QNetworkReply* reply) {
    reply->setProperty(kHeadersBefore, QVariant());
    reply->setProperty(kHeadersNow, QVariant());
}

// The framing headers the answer at hand sent itself (see noteHeaders).
QVariantMap ownFraming(const QNetworkReply* reply) {
    const QVariantMap before = reply->property(kHeadersBefore).toMap();
    QVariantMap own;
    const QVariantMap now = framing(reply);
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const QVariant theirs = before.value(it.key());
        if (it.value() == theirs) continue; // put back, not sent again
        const QByteArray value = it.value().toByteArray();
        const QByteArray joined = theirs.toByteArray() + ", ";
        own.insert(it.key(), theirs.isValid() && value.startsWith(joined) ? value.mid(joined.size()) : value);
    }
    return own;
}

// An answer shorter than the length that frames it (its connection closed part way). Qt ends
// some such replies without an error, by the timing of the close: they are told from whole ones
// by what arrived. Chunks frame an answer whatever length stands beside them (HTTP/1.1); a
// compressed body's length is not what arrives, and a HEAD answer, a 204 and a 304 carry none.
bool cutShort(const QNetworkReply* reply) {
    const QVariantMap own = ownFraming(reply);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!own.contains("content-length") || own.contains("content-encoding") ||
        own.value("transfer-encoding").toByteArray().toLower().contains("chunked") || status == 204 ||
        status == 304 || reply->request().attribute(QNetworkRequest::CustomVerbAttribute).toByteArray() == "HEAD")
        return false;
    // Qt reads a list of lengths by its first.
    bool known = false;
    const qint64 length = own.value("content-length").toByteArray().split(',').first().trimmed().toLongLong(&known);
    return known && reply->property(kReceived).toLongLong() < length;
}
const char* kCertificatesKey = "QXTrustedCertificatesFile";

QPointer<QNetworkAccessManager>& installed() {
    static QPointer<QNetworkAccessManager> nam;
    return nam;
}

// Methods whose empty body is sent as no body at all (the others say "Content-Length: 0").
bool bodyless(const QByteArray& method) {
    return method == "GET" || method == "HEAD" || method == "DELETE" || method == "OPTIONS";
}
}

void QXNetwork::setManager(QNetworkAccessManager* manager) { installed() = manager; }

QNetworkAccessManager* QXNetwork::manager() {
    if (!installed()) installed() = new pf::InFlightNetworkAccessManager(QCoreApplication::instance());
    return installed();
}

QList<QSslCertificate> QXNetwork::trustedCertificates() {
    if (!pf::Strings::contains(kCertificatesKey)) return {};
    const QString name = pf::Strings::localized(kCertificatesKey).trimmed();
    if (name.isEmpty()) return {};
    const QString path = QDir::isAbsolutePath(name) ? name : QDir(pf::Paths::home()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(qxNet) << "trusted certificates file cannot be read:" << path;
        return {};
    }
    const auto certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (certificates.isEmpty()) qCWarning(qxNet) << "no PEM certificate in" << path;
    return certificates;
}

void QXNetwork::applyTls(QNetworkRequest& request) {
    if (request.url().scheme().compare("https", Qt::CaseInsensitive) != 0) return;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const auto extra = trustedCertificates();
    if (!extra.isEmpty()) tls.addCaCertificates(extra);
    request.setSslConfiguration(tls);
}

QNetworkReply* QXNetwork::send(QNetworkRequest request, const QByteArray& method, const QByteArray& body,
                               double timeoutSeconds, QObject* owner) {
    applyTls(request);
    // HTTP/2 would lower-case the header names, which must travel exactly as given.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkAccessManager* nam = manager();
    QNetworkReply* reply = nullptr;
    if (body.isEmpty() && bodyless(method)) {
        reply = nam->sendCustomRequest(request, method);
    } else {
        // Streamed from a body that reads once, so a closed connection never makes Qt send
        // a submission a second time (see QXOneShotBody).
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        auto* once = new QXOneShotBody(body);
        reply = nam->sendCustomRequest(request, method, once);
        once->setParent(reply);
        reply->setProperty(kOutlivesOwner, true);
    }
    if (owner) {
        reply->setParent(owner);
        // An owner says it goes before its children are deleted: the reply is handed over first.
        if (outlivesOwner(reply))
            QObject::connect(owner, &QObject::destroyed, reply, [reply, nam = QPointer<QNetworkAccessManager>(nam)] {
                reply->setParent(nam);
            });
    }
    auto* timer = new pf::Timer(reply, [reply] {
        reply->setProperty(kTimedOut, true);
        reply->abort();
    });
    timer->start(timeoutSeconds);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply](qint64 received, qint64) { reply->setProperty(kReceived, received); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] { noteHeaders(reply); });
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply] { forgetHeaders(reply); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, timer] {
        timer->stop();
        reply->deleteLater();
    });
    return reply;
}

bool QXNetwork::outlivesOwner(const QNetworkReply* reply) { return reply->property(kOutlivesOwner).toBool(); }

bool QXNetwork::timedOut(const QNetworkReply* reply) { return reply->property(kTimedOut).toBool(); }

bool QXNetwork::completed(const QNetworkReply* reply) {
    if (timedOut(reply)) return false;
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() || cutShort(reply)) return false;
    const int error = reply->error();
    // Content (2xx) and server (4xx) error codes only restate the HTTP status; so does
    // "invalid operation", which Qt reports for a 400 and other client errors it has no code for.
    return error == QNetworkReply::NoError || (error >= 201 && error < 300) ||
           error == QNetworkReply::ProtocolInvalidOperationError || (error >= 401 && error < 500);
}

bool QXNetwork::bodyUnsent(const QNetworkReply* reply) {
    const auto* body = reply->findChild<QXOneShotBody*>(QString(), Qt::FindDirectChildrenOnly);
    return body && body->noneTaken();
}

bool QXNetwork::failsBeforeSending(int networkError) {
    switch (networkError) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return true;
    default:
        return false;
    }
}

bool QXNetwork::sentNothing(const QNetworkReply* reply) {
    return bodyUnsent(reply) || (!timedOut(reply) && failsBeforeSending(reply->error()));
}

void QXNetwork::setHeader(QNetworkRequest& request, const QString& name, const QString& value) {
    QByteArray v = value.toUtf8();
    if (v.isNull()) v = QByteArray("");
    request.setRawHeader(name.toUtf8(), v);
}
