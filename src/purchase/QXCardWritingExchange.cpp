/*
 * Runs one card-writing exchange as a small state machine: send posts the record, the reply to it
 * (a request id) starts the timer, and each timer tick posts a poll whose reply
 * QXCardWritingAnswer reads. kind_ tells SuccessRequest whether a reply answers the record or a
 * poll, and reTryCount_ counts not-ready polls against the policy's maximum. finish empties both
 * callbacks before calling one, so isRunning turns false and later replies of a cancelled or
 * replaced exchange are ignored.
 */
#include "QXCardWritingExchange.h"
#include "Clock.h"
#include "QXCardWritingAnswer.h"
#include "QXNetRequest.h"
#include "Strings.h"

namespace {
// The service reads the body's bytes as they stand (records hold "|"), not a decoded form.
QByteArray formValue(const QString& value) { return value.toUtf8(); }
} // namespace

QXCardWritingExchange::QXCardWritingExchange(Policy policy, QObject* parent)
    : QObject(parent), policy_(policy), timer_(new pf::Timer(this, [this] { poll(); })) {}

QString QXCardWritingExchange::address() {
    return pf::Strings::localized(QString::fromLatin1(QXNetRequest::kDefaultRestBase) + QStringLiteral("getwritecard"));
}

void QXCardWritingExchange::send(const QString& record, const QString& sessionKey, Answered answered,
                                 Stopped stopped) {
    // Cancelling first stops the old timer and drops the old callbacks, so nothing of an exchange
    // under way can fire for this one.
    cancel();
    answered_ = std::move(answered);
    stopped_ = std::move(stopped);
    sessionKey_ = sessionKey;
    reTryCount_ = 0;
    kind_ = Kind::Record;
    post("deviceid=01&sendval=" + formValue(record));
}

void QXCardWritingExchange::cancel() {
    timer_->stop();
    answered_ = {};
    stopped_ = {};
    if (request_) request_->deleteLater();
    request_ = nullptr;
}

void QXCardWritingExchange::post(const QByteArray& body) {
    if (request_) request_->deleteLater();
    request_ = new QXNetRequest(this);
    request_->setIsShowAlert(true);
    request_->setDelegate(this);
    request_->RequestPostData(address(), body, QStringLiteral("POST"), {{QStringLiteral("session_key"), sessionKey_}});
}

void QXCardWritingExchange::poll() {
    kind_ = Kind::Poll;
    post("uuid=" + formValue(reqUUId_));
}

void QXCardWritingExchange::SuccessRequest(const QByteArray& data) {
    if (!isRunning()) return;
    if (kind_ == Kind::Poll) {
        pollReply(data);
        return;
    }
    // The record's reply body is the request id that every later poll sends back.
    reqUUId_ = QString::fromUtf8(data).trimmed();
    reTryCount_ = 0;
    timer_->start(policy_.firstDelay);
}

void QXCardWritingExchange::FailedRequest(const QString& error) {
    if (!isRunning()) return;
    // The request layer's "404" is read as an empty reply; every other error counts as a transport
    // failure.
    finish(nullptr, error == QLatin1String("404") ? Stop::EmptyReply : Stop::Transport);
}

void QXCardWritingExchange::pollReply(const QByteArray& data) {
    const QXCardWritingAnswer::Poll reply = QXCardWritingAnswer::poll(data);
    if (!reply.status) {
        if (policy_.unreadableStops) finish(nullptr, Stop::Unreadable);
        else notReady();
        return;
    }
    if (reply.ready()) {
        // With items given, finish calls only the answered callback, so the stop reason passed
        // here is never seen.
        finish(&reply.items, Stop::Exhausted);
        return;
    }
    if (policy_.busyStops && *reply.status == QLatin1String("03")) {
        finish(nullptr, Stop::Busy);
        return;
    }
    notReady();
}

void QXCardWritingExchange::notReady() {
    ++reTryCount_;
    // Example: with maxPolls 4, the fourth not-ready reply brings reTryCount_ to 4 and ends the
    // exchange instead of starting the timer again.
    if (reTryCount_ >= policy_.maxPolls) {
        finish(nullptr, Stop::Exhausted);
        return;
    }
    timer_->start(policy_.interval);
}

void QXCardWritingExchange::finish(const QStringList* items, Stop reason) {
    // Moving the callbacks out before calling them makes isRunning false during the call, so a
    // callback may start a new send without this finish clearing it afterwards.
    Answered answered = std::exchange(answered_, {});
    Stopped stopped = std::exchange(stopped_, {});
    timer_->stop();
    if (items) {
        if (answered) answered(*items);
    } else if (stopped) {
        stopped(reason);
    }
}
