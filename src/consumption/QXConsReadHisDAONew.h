#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include "QXBaseDAO.h"
#include "QXConsReadElectric.h"
#include "QXConsReadStore.h"
#include "QXHisMeterRead.h"
#include "QXHisMeterReadStore.h"

class QXHisReadParserNew;
class QXRequestListener;

// The history page's month history of a customer number (table HisMeterReadNew):
// billing months with fees and prices ("yyyyMM", prepay mode "05"), or months derived
// from month-end readings ("yyyyMMdd-yyyyMMdd", the other modes with data collection).
// A stored month is never rewritten. Each request keeps what it asked (its kind and its
// customer number): its reply is read as that kind, and stored only as that customer's
// own, whatever was asked since; while an answer is told, answering() names its request.
// Rows of neither period form (left by an older mix-up of replies) are not read, and go
// when the customer's next reply is stored.
//
// Answers through the delegate's SuccessRequest(), as UTF-8 text unless said otherwise:
//   "norefresh" (fresh, nothing sent);
//   month history: "1" (a "succeed" reply, its months stored);
//   month-end readings: nothing (a null array: stored and derived, read the tables);
//   either: the service's word when it is not "succeed" ("sessionisold", "error" ...),
//   "error" for a reply that cannot be read or that speaks of another customer.
// Transport failures arrive as FailedRequest("0") and empty replies as FailedRequest("404").
class QXConsReadHisDAONew : public QXBaseDAO {
    Q_OBJECT
public:
    enum RequestType { MonthHistory = 97, MonthReadings = 98 };

    // What a request asked: its kind and its customer number.
    struct Asked {
        int kind = 0;
        QString consNo;
    };

    explicit QXConsReadHisDAONew(QObject* parent = nullptr);
    ~QXConsReadHisDAONew() override;

    // The request whose answer (or failure) the delegate is being told; nothing otherwise.
    const std::optional<Asked>& answering() const { return answering_; }
    // Requests sent and not yet answered; whether one of them is for that customer.
    int pendingRequests() const;
    bool isAsking(const QString& consNo) const;
    // Drops the requests in flight: their replies are neither stored nor told.
    void cancelRequests();

    // "customer number,session key": the month history after the newest stored month.
    void RequestData(const QString& consNoAndKey);
    // The month-end readings from the month the derived history needs.
    void RequesMonthReadData(const QString& sessionKey, const QString& consNo);
    int requestType() const { return requestType_; }

    // The month after the newest row once that row is 11 s old; seven months back without one.
    QString getRequestMonth(const QString& consNo);
    // The month-end readings rule of the balance cache, over this table.
    QString getRequestMonth1(const QString& consNo);

    // Months from seven months back on, newest first, at most 6.
    QList<QXHisMeterRead> resultSet(const QString& consNo);
    QList<QXHisMeterRead> resultSet1(const QString& consNo);
    // Stores a month not stored yet (UPDATE_DATE now); a stored one stays as it is.
    void insertReadObject(const QXHisMeterRead& month);
    bool insertReadWithValues(const QXHisMeterRead& month);

    // The month-end readings, shared with the balance cache.
    void insertReadObject1(const QXConsReadElectric& reading) { reads_.insertReadObject(reading); }
    bool insertReadWithValues1(const QXConsReadElectric::Values& values) { return reads_.insertReadWithValues(values); }
    bool updateReadAtRow(int rowId, const QXConsReadElectric::Values& values) { return reads_.updateReadAtRow(rowId, values); }
    QList<QXConsReadElectric> resultMonthReadSet(const QString& consNo, const QString& date, const QString& comparison,
                                                 const QString& order, int count) {
        return reads_.resultMonthReadSet(consNo, date, comparison, order, count);
    }
    // Month rows from the stored month-end readings.
    void CalcMonthRead(const QString& consNo);

    double getScroe(const QXHisMeterRead& month);
    QStringList ReadAna(const QXHisMeterRead& month);

    void SuccessRequest(const QByteArray& data) override;

private:
    // The listeners of the requests sent and not yet answered.
    QList<QXRequestListener*> pending() const;
    void send(const Asked& asked, const QString& pathWord, const QXHeaderList& headers);
    void replied(const Asked& asked, const QByteArray& data);
    void failed(const Asked& asked, const QString& error);
    void answer(const Asked& asked, const QByteArray& bytes);
    void readMonthHistory(const Asked& asked, const QByteArray& data);
    void readMonthReadings(const Asked& asked, const QByteArray& data);

    QXHisMeterReadStore store_;
    QXConsReadStore reads_;
    std::unique_ptr<QXHisReadParserNew> parser_;
    int requestType_ = 0; // the kind last asked for (nothing reads replies by it)
    std::optional<Asked> answering_;
};
