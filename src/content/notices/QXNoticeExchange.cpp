/*
 * Wraps one request. The constructor makes a QXBusiAcceptDAO as the exchange's child and sets the
 * exchange as its delegate, and the delegate callbacks forward to the listener. The first success
 * or failure marks it done and schedules deletion, so later callbacks are ignored.
 */
#include "QXNoticeExchange.h"
#include "QXBusiAcceptDAO.h"

QXNoticeExchange::QXNoticeExchange(QObject* owner, const QString& code, Listener listener)
    : QObject(owner), code_(code), listener_(std::move(listener)), dao_(new QXBusiAcceptDAO(this)) {
    dao_->setDelegate(this);
}

QXNoticeExchange::~QXNoticeExchange() = default;

void QXNoticeExchange::BeginRequest() {
    if (listener_.begun) listener_.begun();
}

void QXNoticeExchange::SuccessRequest(const QByteArray& data) {
    if (done_) return;
    // Marks the exchange done before the listener runs. deleteLater keeps the object alive until
    // control returns to the event loop.
    finish();
    if (listener_.replied) listener_.replied(this, data);
}

void QXNoticeExchange::FailedRequest(const QString& error) {
    if (done_) return;
    finish();
    if (listener_.failed) listener_.failed(this, error);
}

void QXNoticeExchange::finish() {
    done_ = true;
    deleteLater();
}
