#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include "QXBaseDAO.h"
#include "QXConsReadElectric.h"
#include "QXConsReadStore.h"
#include "QXHisMeterRead.h"
#include "QXHisMeterReadStore.h"

class QXNetRequest;
class QXHisReadParserNew;

// The history page's month history of a customer number (table HisMeterReadNew):
// billing months with fees and prices ("yyyyMM", prepay mode "05"), or months derived
// from month-end readings ("yyyyMMdd-yyyyMMdd", the other modes with data collection).
// A stored month is never rewritten. One request at a time: a reply is read by the kind
// of the request started last.
//
// Answers through the delegate's SuccessRequest(), as UTF-8 text unless said otherwise:
//   "norefresh" (fresh, nothing sent);
//   month history: "1" (a "succeed" reply, its months stored);
//   month-end readings: nothing (a null array: stored and derived, read the tables);
//   either: the service's word when it is not "succeed" ("sessionisold", "error" ...),
//   "error" for a reply that cannot be read.
// Transport failures arrive as FailedRequest("0") and empty replies as FailedRequest("404").
class QXConsReadHisDAONew : public QXBaseDAO {
    Q_OBJECT
public:
    enum RequestType { MonthHistory = 97, MonthReadings = 98 };

    explicit QXConsReadHisDAONew(QObject* parent = nullptr);
    ~QXConsReadHisDAONew() override;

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
    void send(const QString& pathWord, const QString& consNo, const QXHeaderList& headers);
    void answer(const QByteArray& bytes);
    void readMonthHistory(const QByteArray& data);
    void readMonthReadings(const QByteArray& data);

    QXHisMeterReadStore store_;
    QXConsReadStore reads_;
    QXNetRequest* request_ = nullptr;
    std::unique_ptr<QXHisReadParserNew> parser_;
    int requestType_ = 0;
};
