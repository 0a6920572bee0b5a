#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include "QXRequestDelegate.h"

class QNetworkReply;

// The outcome of one exchange of a QXHttpClient. `ok` is false for a transport failure,
// an HTTP status outside 200-299 and a reply content type the client does not accept;
// `error` then describes it.
struct QXHttpResult {
    bool ok = false;
    int status = 0;
    QByteArray body;
    QString error;
};

// A shared HTTP client setting: an optional base address that relative paths are
// resolved against, headers sent with every request, a 20 s time-out and the accepted
// reply content types. Both providers are asked anew for every request, so a changed
// deployment or session is always in force; headers given to one call travel with that
// call only.
class QXHttpClient {
public:
    using Done = std::function<void(const QXHttpResult&)>;
    using BaseProvider = std::function<QString()>;
    using HeaderProvider = std::function<QXHeaderList()>;

    QXHttpClient(BaseProvider base, HeaderProvider headers);

    // Sends `method` to `path` (absolute, or relative to the base) with the client's headers,
    // then `headers` (items without value are skipped), then the body. `done` runs on the
    // main thread once; not at all when `context` was destroyed first (the transfer dies
    // with it). Every request needs its owner: without one nothing is sent and `done`
    // hears a failure (a transfer nobody owns would outlive its page and the run).
    void send(const QByteArray& method, const QString& path, const QXHeaderList& headers, const QByteArray& body,
              QObject* context, Done done) const;

    QUrl resolve(const QString& path) const;

    static constexpr double kTimeout = 20;
    static const QStringList& acceptedContentTypes();

private:
    static QXHttpResult result(QNetworkReply* reply);
    BaseProvider base_;
    HeaderProvider headers_;
};
