#include "InFlightNetworkAccessManager.h"
#include <QNetworkReply>
#include <QPointer>

namespace pf {

namespace {
QList<const InFlightNetworkAccessManager*>& managers() {
    static QList<const InFlightNetworkAccessManager*> all;
    return all;
}
} // namespace

InFlightNetworkAccessManager::InFlightNetworkAccessManager(QObject* parent) : QNetworkAccessManager(parent) {
    managers().append(this);
}

InFlightNetworkAccessManager::~InFlightNetworkAccessManager() { managers().removeAll(this); }

int InFlightNetworkAccessManager::inFlight() const {
    int running = 0;
    for (const auto& reply : replies_)
        if (reply && !reply->isFinished()) ++running;
    return running;
}

int InFlightNetworkAccessManager::inFlightEverywhere() {
    int running = 0;
    for (const auto* manager : managers()) running += manager->inFlight();
    return running;
}

QNetworkReply* InFlightNetworkAccessManager::createRequest(Operation op, const QNetworkRequest& request,
                                                           QIODevice* outgoingData) {
    // Replies are handed to their callers' owners, so they are tracked here rather
    // than found among this manager's children.
    replies_.removeIf([](const QPointer<QNetworkReply>& r) { return !r || r->isFinished(); });
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, request, outgoingData);
    replies_.append(reply);
    return reply;
}

} // namespace pf
