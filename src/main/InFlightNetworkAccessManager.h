#pragma once
#include <QList>
#include <QNetworkAccessManager>
#include <QPointer>

class QNetworkReply;

// The process's network access manager, which also knows whether any of its
// transfers is still running (scripted runs wait for them before moving the clock).
class InFlightNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    using QNetworkAccessManager::QNetworkAccessManager;

    bool isBusy() const;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;

private:
    QList<QPointer<QNetworkReply>> replies_;
};
