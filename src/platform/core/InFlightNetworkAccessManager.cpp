#include "InFlightNetworkAccessManager.h"
#include <QIODevice>
#include <QNetworkReply>
#include <QPointer>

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
    for (const auto& t : transfers_) n += running(t.reply) && !t.written ? 1 : 0;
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
    transfers_.append({reply, false});
    ++started();
    // The network thread says so once the request, body and all, is on its connection.
    connect(reply, &QNetworkReply::requestSent, this, [this, guard = QPointer<QNetworkReply>(reply)] {
        for (auto& t : transfers_)
            if (t.reply == guard) t.written = true;
    });
    return reply;
}

} // namespace pf
