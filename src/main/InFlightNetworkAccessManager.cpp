#include "InFlightNetworkAccessManager.h"
#include <QNetworkReply>

bool InFlightNetworkAccessManager::isBusy() const {
    for (const auto& reply : replies_)
        if (reply && !reply->isFinished()) return true;
    return false;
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
