#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include "DelegatePtr.h"
#include "QXRequestDelegate.h"

class QNetworkReply;

// One asynchronous exchange with the personal REST service per call; every parameter of
// a service call travels as an HTTP request header and the raw reply bytes go to the
// delegate (the request layer never parses).
//
//   QXNetRequest* request = new QXNetRequest(this);    // dies with its owner, and so do its transfers
//   request->setDelegate(this);                        // not owned; a destroyed QObject delegate is never called
//   request->RequestPostData(QXNetRequest::restBase() + "password", {}, "PUT",
//                            {{"session_key", key}, {"account", std::nullopt}}); // an item without value is skipped
//
// Outcomes: BeginRequest just before sending; SuccessRequest(body) for any HTTP answer with a
// body, whatever its status; FailedRequest("404") for an answer with an empty body;
// FailedRequest("0") for a transport failure (no connection, refused, time-out), followed by
// the connection alert when isShowAlert is set. No retries.
class QXNetRequest : public QObject {
    Q_OBJECT
public:
    explicit QXNetRequest(QObject* parent = nullptr);
    ~QXNetRequest() override;

    bool isShowAlert() const { return isShowAlert_; }
    // Whether the failure `error` was already told to the user by the connection alert.
    bool failureAlerted(const QString& error) const { return isShowAlert_ && error == QLatin1String(kNoAnswer); }
    static constexpr const char* kNoAnswer = "0";     // FailedRequest: transport failure, time-out
    static constexpr const char* kEmptyReply = "404"; // FailedRequest: an answer without body
    void setIsShowAlert(bool show) { isShowAlert_ = show; }
    // Whether the last FailedRequest("0") met a connection that was never made (refused,
    // unknown host): nothing reached the service, so sending again files nothing twice.
    bool failureSentNothing() const { return failureSentNothing_; }
    // The HTTP status of the last transfer that completed (0 while none has): the callbacks
    // never look at it; a reader that must tell an error page or an empty error answer from an
    // answer may.
    int lastStatus() const { return lastStatus_; }
    QXRequestDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(QXRequestDelegate* delegate) { delegate_ = delegate; }

    // GET without headers, 20 s. A null address sends nothing and reports nothing.
    void RequestData(const QString& address);
    // GET with the header "session_key", 20 s. A null address sends nothing and reports nothing.
    void RequestDataWithSessionKey(const QString& address, const QString& sessionKey);
    // Any method word with header items (in list order) and a body, 45 s. "POST" adds the form
    // content type; "POSTA" is a POST without any content type; other words go unchanged.
    // An address that is not a URL sends nothing and reports nothing.
    void RequestPostData(const QString& address, const QByteArray& data, const QString& method,
                         const QXHeaderList& header = {});

    // The personal REST base: the strings-table entry keyed by the default address itself.
    static QString restBase();
    // A value put into an address as exactly one path segment (customer, organisation
    // numbers, ids): percent-encoded, so it cannot reach into the path or the query.
    static QString pathSegment(const QString& value);
    static constexpr const char* kDefaultRestBase = "http://app.power.example/appv2/services/rest/";
    static constexpr double kGetTimeout = 20;
    static constexpr double kPostTimeout = 45;

private:
    void start(const QUrl& url, const QByteArray& method, const QByteArray& body, const QXHeaderList& headers,
               double timeoutSeconds);
    void finished(QNetworkReply* reply);

    bool isShowAlert_ = false;
    bool failureSentNothing_ = false;
    int lastStatus_ = 0;
    pf::DelegatePtr<QXRequestDelegate> delegate_;
};
