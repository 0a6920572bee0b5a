#pragma once
#include <QNetworkAccessManager>
#include <QPointer>

class QNetworkReply;

namespace pf {

// A network access manager that knows how many of its transfers are still running. Every
// manager of the application is one, so scripted runs and tests can wait for the
// application's own transfers (never for a stretch of quiet) before they move on.
class InFlightNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    explicit InFlightNetworkAccessManager(QObject* parent = nullptr);
    ~InFlightNetworkAccessManager() override;

    int inFlight() const;
    bool isBusy() const { return inFlight() > 0; }
    // Transfers running in every such manager of the process.
    static int inFlightEverywhere();

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;

private:
    QList<QPointer<QNetworkReply>> replies_;
};

} // namespace pf
