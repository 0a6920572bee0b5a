#pragma once
#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QSslCertificate>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QObject;

Q_DECLARE_LOGGING_CATEGORY(qxNet)

// The process's one network access manager and the rules every transfer of the
// application shares (TLS trust, time-outs, what counts as a transport failure).
//
// The application installs its manager at start-up (QXNetwork::setManager); tests install
// their own. When nothing was installed, one is made on first use and owned by the
// application object.
//
// TLS: every https request validates the server certificate against the system's
// trust store plus the deployment's own CA certificates, named by the strings-table
// entry "QXTrustedCertificatesFile" (a PEM bundle; a relative path is taken below the
// application's home).
class QXNetwork {
public:
    static void setManager(QNetworkAccessManager* manager); // not owned; nullptr drops it
    static QNetworkAccessManager* manager();

    // The deployment's extra CA certificates (empty when none are configured or readable).
    static QList<QSslCertificate> trustedCertificates();
    // Applies the TLS rules above to a request.
    static void applyTls(QNetworkRequest& request);

    // Sends a request with the given method word and body, aborting it after
    // `timeoutSeconds` on the application clock. The reply is parented to `owner` and
    // deletes itself later once finished. One without a body dies with `owner`. One that
    // carries a body has left with it and is not cut off when `owner` goes: it passes to the
    // manager and runs to its end (or its time-out) heard by nobody, since callers connect
    // to it with `owner` as context. Cutting it off would hand its half-used connection to
    // the next request, and Qt fails a request with a body unsent there, as it cannot send
    // that body a second time.
    static QNetworkReply* send(QNetworkRequest request, const QByteArray& method, const QByteArray& body,
                               double timeoutSeconds, QObject* owner);

    // True when the reply carries an HTTP answer (whatever its status); false for
    // transport failures: no connection, refused, time-out, cancelled, an answer cut short of the
    // length that frames it.
    static bool completed(const QNetworkReply* reply);
    // Whether the reply outlives its owner (it carries a body): owners do not abort it.
    static bool outlivesOwner(const QNetworkReply* reply);
    static bool timedOut(const QNetworkReply* reply);
    // Failures that end before an HTTP request can be written: no connection, no name, no
    // secure channel, no protocol, a proxy that let nothing through. Anything else may come
    // after the service read the request.
    static bool failsBeforeSending(int networkError);
    // A failed transfer whose request cannot have reached the service: one of the failures
    // above (a time-out aside), or a body of which nothing was sent.
    static bool sentNothing(const QNetworkReply* reply);
    // A transfer with a body of which the transport took nothing to send (no connection, no
    // secure channel, a time-out before either): the service cannot have acted on it. This
    // holds also on a kept-alive connection, where no handshake is seen again. A request
    // without a body is never "unsent" by this rule: only a failure above can prove it.
    static bool bodyUnsent(const QNetworkReply* reply);

    // Sets a raw header; an empty text is sent as an empty header.
    static void setHeader(QNetworkRequest& request, const QString& name, const QString& value);
};
