/*
 * Sends requests below the REST base through one request object made on first use, and hands the
 * reply bytes unchanged to the base class's delegate.
 */
#include "QXServiceRestDAO.h"
#include "QXNetRequest.h"
#include "Strings.h"

QXServiceRestDAO::QXServiceRestDAO(QObject* parent) : QXBaseDAO(parent) {}

QXServiceRestDAO::~QXServiceRestDAO() = default;

QXNetRequest* QXServiceRestDAO::req() {
    // Reused for every later send; this object is its delegate, so its replies pass through
    // SuccessRequest.
    if (!req_) {
        req_ = new QXNetRequest(this);
        req_->setDelegate(this);
    }
    return req_;
}

void QXServiceRestDAO::send(const QString& path, const QString& method, const QXHeaderList& headers,
                            const QByteArray& body) {
    req()->RequestPostData(QXNetRequest::restBase() + path, body, method, headers);
}

void QXServiceRestDAO::SuccessRequest(const QByteArray& data) {
    // With no delegate set, the reply is dropped.
    if (QXRequestDelegate* d = delegate()) d->SuccessRequest(data);
}

// Before any request is sent, no request object exists, so this answers false and lastStatus
// answers 0.
bool QXServiceRestDAO::failureSentNothing() const { return req_ && req_->failureSentNothing(); }

int QXServiceRestDAO::lastStatus() const { return req_ ? req_->lastStatus() : 0; }

QString QXServiceRestDAO::lookedUp(const char* key) { return pf::Strings::localized(QString::fromLatin1(key)); }
