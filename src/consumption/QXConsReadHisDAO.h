#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include "QXBaseDAO.h"
#include "QXHisMeterRead.h"
#include "QXHisMeterReadStore.h"

class QXNetRequest;
class QXHisReadParser;

// The home page's month history and prepaid-remainder cache of a customer number
// (table HisMeterRead), refreshed from the service only when its newest row is stale,
// and the two-step real-time balance query of prepaid customers. One request at a time:
// a reply is read by the kind of the request started last.
//
// Answers through the delegate's SuccessRequest(), as UTF-8 text:
//   month history: "norefresh" (fresh, nothing sent), "1" (months stored), "succeed"
//     (nothing new), the service's word ("sessionisold" ...), "error" (unreadable reply);
//   real-time start: "result|task id"; real-time result: "result|status|customer
//     number|task id|money" (status "01"/"04" not ready, "02" done and stored, "03" failed).
// Transport failures arrive as FailedRequest("0") and empty replies as FailedRequest("404").
class QXConsReadHisDAO : public QXBaseDAO {
    Q_OBJECT
public:
    enum RequestType { MonthHistory = 0, HistoryMonth = 97, RealStart = 907, RealResult = 908 };

    explicit QXConsReadHisDAO(QObject* parent = nullptr);
    ~QXConsReadHisDAO() override;

    // "customer number,session key,prepay mode": the home page's month history.
    void RequestDataV1(const QString& consNoKeyMode);
    // "customer number,session key[,...]": asks for the months after the newest one;
    // its reply is not read and no answer follows.
    void RequestData(const QString& consNoKeyMode);
    // Starts a real-time balance query (always PUT; the method word is not used).
    void RequestRealData(const QString& sessionKey, const QString& consNo, const QString& method);
    // Asks for the result of a real-time query (the customer number is not sent).
    void RequestRealDataV1(const QString& sessionKey, const QString& acctId, const QString& consNo);
    int requestType() const { return requestType_; }

    // --- rows ------------------------------------------------------------------
    // Stores a month not stored yet; for a stored one only the remainder it carries (if
    // any) goes onto every row of the customer, and every row is marked fresh.
    void insertReadObject(const QXHisMeterRead& month);
    // A reply's months as insertReadObject stores each, in one transaction: all or nothing.
    bool insertReadObjects(const QList<QXHisMeterRead>& months);
    // Inserts every text of the record, the remainder included; UPDATE_DATE now.
    bool insertRead0911WithValues(const QXHisMeterRead& month);
    // Inserts the record without its remainder; UPDATE_DATE now.
    bool insertReadWithValues(const QXHisMeterRead& month);
    bool UpdateRequestFee(const QString& consNo, const QString& remandMoney, const QString& remandTheDate);
    bool update_UPDATE_DATE(const QString& consNo);
    bool deleteReadAtRow(int rowId);

    // Months from seven months back on, newest first, at most 15 (never the
    // prepaid-remainder row).
    QList<QXHisMeterRead> resultSet(const QString& consNo);
    // The same, billing months ("yyyyMM") only.
    QList<QXHisMeterRead> resultSetV1(const QString& consNo);
    // The prepaid-remainder rows ("19000101000000"), at most 5.
    QList<QXHisMeterRead> resultSet1990(const QString& consNo);
    // The rows of one period, remainder fields left null.
    QList<QXHisMeterRead> resultSet(const QString& consNo, const QString& theDate);

    // --- analysis ----------------------------------------------------------------
    double getScroe(const QXHisMeterRead& month);
    QStringList ReadAna(const QXHisMeterRead& month);
    // "yyyyMMdd" minus n days.
    static QString getDecreaseDateFromDate(const QString& yyyyMMdd, int days);

    // --- the refresh rules ---------------------------------------------------------
    // The month after the newest row once it is 1801 s old; six months back without one.
    QString getRequestMonthV1(const QString& consNo);
    // The home page's period (see QXRefreshRules::homePeriod).
    QString getRequestMonth(const QString& consNo, const QString& prepayMode);

    void SuccessRequest(const QByteArray& data) override;

private:
    void send(const QString& address, const QString& method, const QXHeaderList& headers);
    void answer(const QString& text);
    void readMonthHistory(const QByteArray& data);
    void readRealResult(const QByteArray& data);

    QXHisMeterReadStore store_;
    QXNetRequest* request_ = nullptr;
    std::unique_ptr<QXHisReadParser> parser_;
    int requestType_ = 0;
};
