#pragma once
#include <QList>
#include <QString>
#include <memory>
#include "QXBaseDAO.h"
#include "QXConsElectric.h"
#include "QXConsReadElectric.h"
#include "QXConsReadStore.h"

class QXNetRequest;
class QXConsElectricParser;

// The balance and meter-reading cache of a customer number (tables ConsElectric and
// ConsReadElectric): asks the service for the balance with the latest readings, the
// month-end readings and a real-time balance only when its time rules say the local
// copy is stale, stores the replies, and derives the day, month and year use, the grade
// and the month rows from the stored readings. One request at a time: a reply is read
// by the kind of the request started last.
//
// Answers through the delegate's SuccessRequest(): nothing (a null array: stored, read
// the tables), or UTF-8 text: "norefresh" (fresh, nothing sent), the service's word
// ("sessionisold" ...), "error" (unreadable reply); the real-time start answers the task
// id or "-1" to "-4"; the real-time result the money (stored) or "-100" / "-1".
class QXConsElectricDAO : public QXBaseDAO {
    Q_OBJECT
public:
    enum RequestType { BalanceAndReadings = 0, RealStart = 1, RealResult = 2, MonthReadings = 99 };

    explicit QXConsElectricDAO(QObject* parent = nullptr);
    ~QXConsElectricDAO() override;

    // --- requests ---------------------------------------------------------------
    // "customer number,session key": the balance and the readings up to four days ago.
    void RequestData(const QString& consNoAndKey);
    // Starts a real-time balance query; within 1800 s of the last balance figure it
    // shows "30分钟内只能刷新一次！" and answers nothing (a null array) instead.
    void RequestRealData(const QString& sessionKey, const QString& consNo);
    // Asks for the result of a real-time query; never repeated by itself.
    void RequestRealResult(const QString& sessionKey, const QString& taskId);
    // The month-end readings from the month the history needs.
    void RequesMonthReadData(const QString& sessionKey, const QString& consNo);
    // The reading of the latest reading day (the 25th) before four days ago.
    void RequestMustData(const QString& sessionKey, const QString& consNo);
    // The reading of a day; a day already stored answers nothing (a null array) at once.
    void RequestDayData(const QString& sessionKey, const QString& consNo, const QString& yyyyMMdd);
    bool isNeedRequestFreeze(const QString& consNo);
    bool isNeedRequest(const QString& consNo);
    int requestType() const { return requestType_; }

    void SuccessRequest(const QByteArray& data) override;

    // --- ConsElectric ----------------------------------------------------------------
    QList<QXConsElectric> resultSet(const QString& consNo);
    // Inserts the customer's first balance row; else updates it (see updateAtRow).
    void insertObject(const QXConsElectric& electric);
    bool insertWithValues(const QXConsElectric::Values& values);
    // With a balance: every field, unless the stored balance moment is later (as text).
    // Without one (a null REMAINING_RMB): only the derived fields and UPDATE_DATE.
    bool updateAtRow(int rowId, const QXConsElectric::Values& values);
    // A real-time balance on an existing row, with now (or the given moment) as its moment.
    bool UpdateRealRead(const QString& consNo, const QString& money);
    bool UpdateRealReadWithDay(const QString& consNo, const QString& money, const QString& moment);
    bool deleteAtRow(int rowId);

    // --- ConsReadElectric ---------------------------------------------------------------
    void insertReadObject(const QXConsReadElectric& reading) { reads_.insertReadObject(reading); }
    bool insertReadWithValues(const QXConsReadElectric::Values& values) { return reads_.insertReadWithValues(values); }
    bool updateReadAtRow(int rowId, const QXConsReadElectric::Values& values) { return reads_.updateReadAtRow(rowId, values); }
    bool deleteReadAtRow(int rowId) { return reads_.deleteReadAtRow(rowId); }
    QList<QXConsReadElectric> resultReadSet(const QString& consNo, const QString& date, const QString& comparison,
                                            const QString& order, int count) {
        return reads_.resultReadSet(consNo, date, comparison, order, count);
    }
    QList<QXConsReadElectric> resultMonthReadSet(const QString& consNo, const QString& date, const QString& comparison,
                                                 const QString& order, int count) {
        return reads_.resultMonthReadSet(consNo, date, comparison, order, count);
    }

    // --- derivations --------------------------------------------------------------------
    // From the latest stored reading R: the previous reading and the differences into R,
    // the day, month and year use, the reading days and the grade into E.
    void Calc(QXConsReadElectric& latest, QXConsElectric& electric);
    // The month rows of the month-end readings, stored in the home page's history.
    void CalcMonthRead(const QString& consNo);
    // The month whose 25th is the first reading day to fetch; null: nothing to fetch.
    QString getRequestMonth(const QString& consNo);

private:
    bool hasRow(const QString& consNo);
    void send(const QString& address, const QXHeaderList& headers, const QString& method = QStringLiteral("GET"));
    void answer(const QString& text);
    void answerNothing();
    void readRealResult(const QByteArray& data);
    void readBalance(const QByteArray& data);

    QXConsReadStore reads_;
    QXNetRequest* REconselectric = nullptr;
    std::unique_ptr<QXConsElectricParser> PAconselectric;
    int requestType_ = 0;
};
