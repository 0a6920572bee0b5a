#pragma once
#include <QNetworkAccessManager>
#include <QPointer>

class QNetworkReply;

namespace pf {

// A network access manager that knows how many of its transfers are still running, and how
// many of those have not yet been written to their connection. Every manager of the
// application is one, so scripted runs and tests can wait for the application's own
// transfers (never for a stretch of quiet) before they move on.
class InFlightNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    explicit InFlightNetworkAccessManager(QObject* parent = nullptr);
    ~InFlightNetworkAccessManager() override;

    int inFlight() const;
    bool isBusy() const { return inFlight() > 0; }
    // Running transfers whose request (with all of its body) has not yet left for the
    // service: the network thread still has to connect, or to take and write some of the body
    // (Qt says a request was sent once its head and the first part of its body are, however
    // long the body). A body of no bytes that can be read only once (sequential) never counts
    // as left: Qt says nothing when it has.
    int unwritten() const;
    // Transfers running in every such manager of the process, and those of them unwritten.
    static int inFlightEverywhere();
    static int unwrittenEverywhere();
    // How many transfers every such manager of the process has started so far: a wait can
    // tell a long chain of requests that goes on from one that hangs.
    static quint64 startedEverywhere();

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;

private:
    struct Transfer {
        QPointer<QNetworkReply> reply;
        qint64 body = 0;    // bytes of its body
        qint64 taken = 0;   // of them, those the network thread has written
        bool sent = false;  // Qt said its head and the start of its body were written
        bool written() const { return sent && taken >= body; }
    };
    Transfer* transferOf(const QNetworkReply* reply);
    QList<Transfer> transfers_;
};

} // namespace pf
