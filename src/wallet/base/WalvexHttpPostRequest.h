#pragma once
#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>

class QNetworkReply;

// Form parameters of a request, name to value; every wallet request holds the one entry
// "data" (the envelope text, see WalvexBuildJsonString).
using WalvexParams = QMap<QString, QString>;

// A transport failure: no connection, name lookup, TLS, or the 60 s time-out.
struct WalvexHttpError {
    int code = 0;          // QNetworkReply::NetworkError
    QString description;   // the platform's text ("The request timed out." for the time-out)
    bool timedOut = false; // no answer within the time-out: the request may have been carried out
    // Not a byte of the body was taken to be sent (no connection, no secure channel):
    // nothing of the request can have been acted on.
    bool bodyUnsent = false;
};

// One form POST of the wallet, its reply collected in memory. Exactly one of the two
// callbacks runs, on the main thread: success once the whole body is in downloadData()
// (whatever the HTTP status), failure when no answer came. The callbacks close no overlay
// and parse nothing. The request object deletes itself after its callback; it dies with
// `owner` (and then calls nothing).
//
//   auto* post = new WalvexHttpPostRequest(this);
//   post->postDownloadFromUrl(WalvexAddress::requestUrl(path), params,
//       [](WalvexHttpPostRequest* r) { use(r->downloadData()); }, [](const WalvexHttpError& e) { ... });
class WalvexHttpPostRequest : public QObject {
    Q_OBJECT
public:
    using Success = std::function<void(WalvexHttpPostRequest*)>;
    using Failure = std::function<void(const WalvexHttpError&)>;

    static constexpr double kTimeout = 60;

    explicit WalvexHttpPostRequest(QObject* owner = nullptr);

    // Posts the form encoding of `param` ("application/x-www-form-urlencoded; charset=utf-8").
    void postDownloadFromUrl(const QString& url, const WalvexParams& param, Success success, Failure failure);
    // Posts a body given as bytes ("application/x-www-form-urlencoded", no character set).
    void postDownloadFromUrl(const QString& url, const QByteArray& body, Success success, Failure failure);

    const QByteArray& downloadData() const { return downloadData_; }
    int statusCode() const { return status_; }

    // Entries ordered by name, "name=value" joined with "&", each part escaped.
    static QByteArray formBody(const WalvexParams& param);
    // UTF-8 bytes; letters, digits and "-_.~[]" stay, every other byte is "%XX" (upper case).
    static QByteArray escape(const QString& text);

private:
    void start(const QString& url, const QByteArray& body, const QByteArray& contentType);
    void finish(QNetworkReply* reply);

    QByteArray downloadData_;
    int status_ = 0;
    Success success_;
    Failure failure_;
};
