/*
 * Runs each call of a QXNetRequest as a network transfer owned by the request object and ends it
 * in exactly one delegate report: the body bytes, the empty-answer code or the transport-failure
 * code. start() tells BeginRequest, sets the headers and hands the request to QXNetwork::send.
 * finished() sorts the reply and records the last HTTP status and whether a failure reached the
 * service at all. Destroying the request detaches its transfers.
 */
#include "QXNetRequest.h"
#include <algorithm>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include "AlertView.h"
#include "QXNetwork.h"
#include "Strings.h"

namespace {
const char* kFormType = "application/x-www-form-urlencoded";

// The call as the log shows it: path segments holding digits (numbers of phones and
// customers, signatures, task ids) read "*".
QString loggedCall(const QUrl& url) {
    QStringList segments = url.path().split(u'/');
    for (QString& segment : segments)
        if (std::any_of(segment.cbegin(), segment.cend(), [](QChar c) { return c.isDigit(); })) segment = QStringLiteral("*");
    return segments.join(u'/');
}
} // namespace

QXNetRequest::QXNetRequest(QObject* parent) : QObject(parent) {}

QXNetRequest::~QXNetRequest() {
    // Running transfers are heard no more; those without a body end here, the others run to
    // their end (see QXNetwork::send).
    const auto replies = findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly);
    for (QNetworkReply* reply : replies) {
        // Disconnecting first keeps the abort below from calling finished() while the request is
        // being destroyed.
        disconnect(reply, nullptr, this, nullptr);
        if (!QXNetwork::outlivesOwner(reply)) reply->abort();
    }
}

QString QXNetRequest::restBase() { return pf::Strings::localized(kDefaultRestBase); }

QString QXNetRequest::pathSegment(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

void QXNetRequest::RequestData(const QString& address) {
    // Only a null address is dropped; an empty non-null one is still sent.
    if (address.isNull()) return;
    start(QUrl(address), "GET", {}, {}, kGetTimeout);
}

void QXNetRequest::RequestDataWithSessionKey(const QString& address, const QString& sessionKey) {
    if (address.isNull()) return;
    start(QUrl(address), "GET", {}, {{"session_key", sessionKey}}, kGetTimeout);
}

void QXNetRequest::RequestPostData(const QString& address, const QByteArray& data, const QString& method,
                                   const QXHeaderList& header) {
    const QUrl url(address, QUrl::StrictMode);
    if (address.isEmpty() || !url.isValid()) return;
    QXHeaderList headers = header;
    QByteArray verb = method.toUtf8();
    // The form type is appended after the caller's items, so it replaces a Content-Type the caller
    // gave. Matching is case-sensitive, so "post" goes out unchanged and without it.
    if (method == "POST") headers.append({"Content-Type", QString(kFormType)});
    if (method == "POSTA") verb = "POST";
    start(url, verb, data, headers, kPostTimeout);
}

void QXNetRequest::start(const QUrl& url, const QByteArray& method, const QByteArray& body,
                         const QXHeaderList& headers, double timeoutSeconds) {
    QPointer<QXNetRequest> self(this);
    // This is reset for every call, so a later success does not keep an earlier failure's answer.
    failureSentNothing_ = false;
    if (auto* d = delegate()) d->BeginRequest();
    // BeginRequest may destroy this request, for example by deleting its owner; the guard stops
    // before any member is touched.
    if (!self) return;
    QNetworkRequest request(url);
    for (const auto& item : headers)
        if (item.value) QXNetwork::setHeader(request, item.key, *item.value);
    QNetworkReply* reply = QXNetwork::send(request, method, body, timeoutSeconds, this);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void QXNetRequest::finished(QNetworkReply* reply) {
    if (QXNetwork::completed(reply)) {
        const QByteArray body = reply->readAll();
        lastStatus_ = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The call, its HTTP status and size: never its headers or body (keys, codes, personal data).
        qCDebug(qxNet) << "reply to" << loggedCall(reply->url()) << lastStatus_ << body.size() << "bytes";
        if (auto* d = delegate()) {
            // The HTTP status does not decide the outcome: a 200 with no body reports "404", and a
            // 500 with a body reports success.
            if (body.isEmpty()) d->FailedRequest("404");
            else d->SuccessRequest(body);
        }
        return;
    }
    qCDebug(qxNet) << "transfer failed:" << loggedCall(reply->url()) << reply->errorString();
    // The flag is copied before the delegate runs, because the delegate may change it or destroy
    // the request; the alert uses only this copy.
    const bool alert = isShowAlert_;
    failureSentNothing_ = QXNetwork::sentNothing(reply);
    if (auto* d = delegate()) d->FailedRequest("0");
    if (alert) pf::AlertView::show("信息提示", "连接网络失败,请检查网络设置", {"确定"});
}
