#pragma once
#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>

namespace sd {

class ServiceDouble;
struct Request;
struct Reply;

// The balance, reading and history side of the personal REST service:
//   GET  meter/{consno}       dtype "0 1 2 4" + thedate: balance and the readings of the
//                             current reading month up to that day; dtype "0" + date: the
//                             reading of that day; dtype "0 1 4" + thedate: the month
//                             history (a month "yyyyMM": from that month on; a day: the
//                             twelve months up to it) with the prepaid remainder
//   PUT  money                consno: starts a real-time balance query, answers its task id
//   GET  money/{taskid}       the query's state: "01" not ready on the first poll, then
//                             "02" done with the balance; "03" failed for a card meter
//   GET  his/meter/{consno}   thedate "yyyyMM" or "yyyyMMdd": months from that month on
//   GET  his/read/{consno}    thedate "yyyyMM25": the month-end readings from that day on
// Every request needs a live session key; the key kExpiredKey (and, once the account
// side is installed, any key it did not hand out to the demo account) answers
// "sessionisold". Customers: the two demo numbers, with readings from 2020 on. Today is
// the double's clock (ServiceDouble::now).
class ConsumptionService : public QObject {
    Q_OBJECT
public:
    static const QString kExpiredKey;
    static const QDate kFirstDay;   // the first day with a meter reading

    explicit ConsumptionService(ServiceDouble& service);

    // Polls a task answers "01" before it is done (default 1).
    void setPollsBeforeDone(int polls) { pollsBeforeDone_ = polls; }

    // The demo figures, for tests that check what a client stored.
    struct Registers { qint64 total, peak, flat, valley; }; // hundredths of kWh
    Registers registersOn(const QString& consNo, const QDate& day) const;
    QString balanceOf(const QString& consNo) const;
    bool hasCustomer(const QString& consNo) const { return customers_.contains(consNo); }
    // A further remotely read customer: its meter starts at `startKwh` on the first day and
    // runs `kwhPerDay` on average (swinging by `swingKwh` over the year).
    void addCustomer(const QString& consNo, const QString& meterNo, const QString& balance, double startKwh,
                     double kwhPerDay, double swingKwh);

private:
    struct Customer {
        QString consNo, meterNo, balance;
        double start, rate, amplitude;   // kWh, kWh a day, kWh
        int peakShare, valleyShare;      // per cent of the total register
        bool remoteReading;              // false: a card meter, no real-time query
    };
    struct Task { QString consNo; int polls = 0; };

    void install(ServiceDouble& service);
    QDate latestMonthEnd(const QDate& notAfter) const;
    // Empty when the session is good; else the refusing reply's result word.
    QString refusal(const Request& r, const QString& consNo) const;

    Reply meter(const Request& r);
    Reply moneyStart(const Request& r);
    Reply moneyResult(const Request& r);
    Reply historyMonths(const Request& r);
    Reply historyReadings(const Request& r);

    QByteArray readingsReply(const Customer& c, const QList<QDate>& days) const;
    QByteArray monthsReply(const Customer& c, const QDate& firstMonth, const QDate& lastMonth, bool withRemainder) const;

    QHash<QString, Customer> customers_;
    QHash<QString, Task> tasks_;
    int pollsBeforeDone_ = 1;
    int taskSeq_ = 0;
};

// Adds the balance, reading and history routes to the double.
ConsumptionService* installConsumptionService(ServiceDouble& service);

} // namespace sd
