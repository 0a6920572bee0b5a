#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace sd {

class ServiceDouble;
struct Request;
struct Reply;

// The card-writing service: a purchase record is posted in the body "deviceid=01&sendval=
// <record>" (answered with a request id), and the answer is fetched by polling with the
// body "uuid=<id>"; bodies are read as they stand, never percent-decoded. A poll reply
// with <status>01</status> and <returnval> carries the answer; before that the service
// answers "00" (not ready) as often as configured. Records are read by their length
// field ("0000000047|" = body length + 1) and their number:
//   22 purchase state of a customer, 41 which customer a card belongs to,
//   50 the files the system last issued for a card, 51 the purchases waiting to be
//   written, 52 the files that write them (the waiting purchases are then issued).
// It keeps per customer what was paid and not yet written, and what was issued.
class CardWritingService : public QObject {
    Q_OBJECT
public:
    static const QString kAddressKey; // strings-table key: the application's built-in address

    struct Purchase {
        qint64 fen = 0;
        QString time;  // yyyyMMddHHmmss
        QString order;
    };

    explicit CardWritingService(ServiceDouble& service);
    static CardWritingService* of(ServiceDouble& service);

    // A paid purchase for the customer, to be written onto the card.
    void addPurchase(const QString& consNo, qint64 fen, const QString& order);
    QList<Purchase> pending(const QString& consNo) const { return customers_.value(consNo).pending; }
    QList<Purchase> issued(const QString& consNo) const { return customers_.value(consNo).issued; }
    // The answer of record 22 (default "0|0": the customer may buy).
    void setStateAnswer(const QString& consNo, const QString& answer) { stateAnswers_.insert(consNo, answer); }
    // Polls answered "not ready" before the answer (default 1).
    void setUnreadyPolls(int polls) { unreadyPolls_ = polls; }
    // Every poll answers "03" (busy).
    void setBusy(bool busy) { busy_ = busy; }
    // The records received, in order (whole records with their length field).
    const QStringList& records() const { return records_; }

private:
    struct Customer {
        QList<Purchase> pending, issued;
        QString issuedMoneyFile;
        QString name;
    };
    struct Pending {
        QString answer;
        int unready = 0;
    };
    Reply handle(const Request& r);
    QString answer(const QString& record);
    QString answer22(const QStringList& f);
    QString answer41(const QStringList& f);
    QString answer50(const QStringList& f);
    QString answer51(const QStringList& f);
    QString answer52(const QStringList& f);

    QHash<QString, Customer> customers_;
    QHash<QString, QString> stateAnswers_;
    QHash<QString, Pending> answers_;
    QStringList records_;
    int unreadyPolls_ = 1;
    bool busy_ = false;
    int nextId_ = 1;
};

CardWritingService* installCardWritingService(ServiceDouble& service);

} // namespace sd
