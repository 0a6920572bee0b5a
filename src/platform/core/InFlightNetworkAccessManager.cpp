#include "InFlightNetworkAccessManager.h"
#include <QIODevice>
#include <QNetworkReply>
#include <QPointer>
#include <algorithm>

namespace pf {

namespace {
QList<const InFlightNetworkAccessManager*>& managers() {
    static QList<const InFlightNetworkAccessManager*> all;
    return all;
}

quint64& started() {
    static quint64 n = 0;
    return n;
}

bool running(const QPointer<QNetworkReply>& reply) { return reply && !reply->isFinished(); }
} // namespace

InFlightNetworkAccessManager::InFlightNetworkAccessManager(QObject* parent) : QNetworkAccessManager(parent) {
    managers().append(this);
}

InFlightNetworkAccessManager::~InFlightNetworkAccessManager() { managers().removeAll(this); }

int InFlightNetworkAccessManager::inFlight() const {
    int n = 0;
    for (const auto& t : transfers_) n += running(t.reply) ? 1 : 0;
    return n;
}

int InFlightNetworkAccessManager::unwritten() const {
    int n = 0;
    for (const auto& t : transfers_) n += running(t.reply) && !t.written() ? 1 : 0;
    return n;
}

int InFlightNetworkAccessManager::inFlightEverywhere() {
    int n = 0;
    for (const auto* manager : managers()) n += manager->inFlight();
    return n;
}

int InFlightNetworkAccessManager::unwrittenEverywhere() {
    int n = 0;
    for (const auto* manager : managers()) n += manager->unwritten();
    return n;
}

quint64 InFlightNetworkAccessManager::startedEverywhere() { return started(); }

QNetworkReply* InFlightNetworkAccessManager::createRequest(Operation op, const QNetworkRequest& request,
                                                           QIODevice* outgoingData) {
    // Replies are handed to their callers' owners, so they are tracked here rather
    // than found among this manager's children.
    transfers_.removeIf([](const Transfer& t) { return !running(t.reply); });
    // Qt says requestSent for a request without a body, never for a body of no bytes (a PUT
    // with Content-Length: 0). Sent as no body with that header, the same bytes go out and it
    // is said.
    QNetworkRequest sent = request;
    if (outgoingData && !outgoingData->isSequential() && outgoingData->size() == 0) {
        if (!sent.header(QNetworkRequest::ContentLengthHeader).isValid()) sent.setHeader(QNetworkRequest::ContentLengthHeader, 0);
        outgoingData = nullptr;
    }
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, sent, outgoingData);
    const QVariant length = sent.header(QNetworkRequest::ContentLengthHeader);
    const qint64 body = !outgoingData ? 0 : length.isValid() ? length.toLongLong() : outgoingData->size();
    transfers_.append({reply, std::max<qint64>(0, body)});
    ++started();
    // The network thread says so once the head and the first part of the body are on the
    // connection; the rest of a long body follows part by part, each part said as it goes.
    connect(reply, &QNetworkReply::requestSent, this, [this, reply] {
        if (Transfer* t = transferOf(reply)) t->sent = true;
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [this, reply](qint64 bytesSent, qint64) {
        if (Transfer* t = transferOf(reply)) t->taken = std::max(t->taken, bytesSent);
    });
    return reply;
}

InFlightNetworkAccessManager::Transfer* InFlightNetworkAccessManager::transferOf(const QNetworkReply* reply) {
    for (auto& t : transfers_)
        if (t.reply == reply) return &t;
    return nullptr;
}

} // namespace pf
