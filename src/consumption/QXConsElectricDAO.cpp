/*
 * Keeps a customer number's balance row and its meter readings in step with the service. Each
 * request method first checks the local tables and either answers the delegate at once or sends
 * one call through a network request created on first use, recording the request kind in
 * requestType_. The reply comes back into SuccessRequest, which picks the parser method by that
 * kind, stores what it reads and then answers the delegate. Balance replies store their readings
 * before Calc derives use figures from them, while month-end replies rebuild the history rows
 * through CalcMonthRead. Reading rows go through reads_, balance rows through the SQL here.
 */
#include "QXConsElectricDAO.h"
#include "AlertView.h"
#include "QXConsElectricParser.h"
#include "QXConsReadHisDAO.h"
#include "QXConsumptionAddress.h"
#include "QXConsumptionCalc.h"
#include "QXNetRequest.h"
#include "QXRecordRows.h"
#include "QXRefreshRules.h"
#include "QXReplyXml.h"

namespace {
const QString kTable = QStringLiteral("ConsElectric");
const QString kNoRefresh = QStringLiteral("norefresh");
const QString kDay = QStringLiteral("yyyyMMdd");
const QString kMoment = QStringLiteral("yyyyMMddHHmmss");
// Later than any stored reading day when compared as text, so a "<" search on it finds the newest
// reading of any date.
const QString kLatestPossibleDay = QStringLiteral("20990101");
constexpr int kMonthEndReadings = 13;

QString now() { return QXBaseDAO::getStringFromCurrentNow(kMoment); }

// "COLUMN=?,..." for columns [first, last] of the balance record.
QString assignments(std::size_t first, std::size_t last) {
    QStringList sets;
    // Both bounds are inclusive: assignments(1, 14) gives fourteen pairs, REMAINING_RMB=? through
    // UPDATE_DATE=?, and bindsOf with the same bounds gives the fourteen values that fill them.
    for (std::size_t i = first; i <= last; ++i) sets << QLatin1String(QXConsElectric::kColumns[i]) + QStringLiteral("=?");
    return sets.join(QLatin1Char(','));
}
QVariantList bindsOf(const QXConsElectric::Values& values, std::size_t first, std::size_t last) {
    QVariantList out;
    for (std::size_t i = first; i <= last; ++i) out << QXRecordRows::stored(values[i]);
    return out;
}
} // namespace

QXConsElectricDAO::QXConsElectricDAO(QObject* parent) : QXBaseDAO(parent), reads_(*this) {}

QXConsElectricDAO::~QXConsElectricDAO() = default;

// --- requests ------------------------------------------------------------------

void QXConsElectricDAO::send(const QString& address, const QXHeaderList& headers, const QString& method) {
    // Created on the first send and reused afterwards, with this DAO as its parent and delegate,
    // so the reply to every request arrives in SuccessRequest.
    if (!REconselectric) {
        REconselectric = new QXNetRequest(this);
        REconselectric->setDelegate(this);
    }
    // The body is always an empty array; every parameter travels as a header.
    REconselectric->RequestPostData(address, QByteArray(), method, headers);
}

void QXConsElectricDAO::answer(const QString& text) {
    // Without a delegate the answer is dropped.
    if (auto* d = delegate()) d->SuccessRequest(text.toUtf8());
}

void QXConsElectricDAO::answerNothing() {
    // QByteArray() is a null array, which the delegate takes as the "nothing" answer rather than
    // as text.
    if (auto* d = delegate()) d->SuccessRequest(QByteArray());
}

void QXConsElectricDAO::RequestData(const QString& consNoAndKey) {
    // The kind is set before the checks, so an "error" or "norefresh" answer still leaves the next
    // reply to be read as a balance reply.
    requestType_ = BalanceAndReadings;
    const QStringList items = consNoAndKey.split(QLatin1Char(','));
    // A text without a comma, such as a bare customer number, splits into one item and answers
    // "error"; items after the second are ignored.
    if (items.size() < 2) {
        answer(QStringLiteral("error"));
        return;
    }
    // Only the first stored row decides, and a customer number without a row is always fetched.
    if (!isNeedRequestFreeze(items.at(0))) {
        answer(kNoRefresh);
        return;
    }
    // Asks the meter address of the customer number, with today's day in yyyyMMdd form.
    send(QXConsumptionAddress::make({QStringLiteral("meter")}, items.at(0)),
         {{QStringLiteral("session_key"), items.at(1)},
          {QStringLiteral("dtype"), QStringLiteral("0 1 2 4")},
          {QStringLiteral("thedate"), getStringFromNow(kDay)}});
}

void QXConsElectricDAO::RequestRealData(const QString& sessionKey, const QString& consNo) {
    // A refused call leaves requestType_ as it was, because nothing is sent.
    if (!isNeedRequest(consNo)) {
        pf::AlertView::show(QStringLiteral("提示信息"), QStringLiteral("30分钟内只能刷新一次！"), {QStringLiteral("确定")});
        answerNothing();
        return;
    }
    requestType_ = RealStart;
    // The reply to this PUT carries only a task id, which is handed back for RequestRealResult.
    send(QXConsumptionAddress::make({QStringLiteral("money")}),
         {{QStringLiteral("session_key"), sessionKey}, {QStringLiteral("consno"), consNo}}, QStringLiteral("PUT"));
}

void QXConsElectricDAO::RequestRealResult(const QString& sessionKey, const QString& taskId) {
    requestType_ = RealResult;
    send(QXConsumptionAddress::make({QStringLiteral("money")}, taskId), {{QStringLiteral("session_key"), sessionKey}});
}

void QXConsElectricDAO::RequesMonthReadData(const QString& sessionKey, const QString& consNo) {
    // A null month means the history needs nothing; that answers "norefresh" and leaves the
    // request kind unchanged.
    const QString month = getRequestMonth(consNo);
    if (month.isNull()) {
        answer(kNoRefresh);
        return;
    }
    requestType_ = MonthReadings;
    // The date asked for is the 25th of that month.
    send(QXConsumptionAddress::make({QStringLiteral("his"), QStringLiteral("read")}, consNo),
         {{QStringLiteral("session_key"), sessionKey}, {QStringLiteral("thedate"), month + QStringLiteral("25")}});
}

void QXConsElectricDAO::RequestMustData(const QString& sessionKey, const QString& consNo) {
    // Today's day goes through getLastMonthDate to give the reading day to ask for.
    RequestDayData(sessionKey, consNo, getLastMonthDate(getStringFromNow(kDay)));
}

void QXConsElectricDAO::RequestDayData(const QString& sessionKey, const QString& consNo, const QString& yyyyMMdd) {
    // An exact-day lookup ("=") limited to one row: any stored reading of that day skips the
    // request.
    if (!resultReadSet(consNo, yyyyMMdd, QStringLiteral("="), QStringLiteral("asc"), 1).isEmpty()) {
        answerNothing();
        return;
    }
    // requestType_ is not changed here, so the reply is read as whichever kind was set last.
    send(QXConsumptionAddress::make({QStringLiteral("meter")}, consNo),
         {{QStringLiteral("session_key"), sessionKey},
          {QStringLiteral("dtype"), QStringLiteral("0")},
          {QStringLiteral("date"), yyyyMMdd}});
}

bool QXConsElectricDAO::isNeedRequestFreeze(const QString& consNo) {
    const QList<QXConsElectric> rows = resultSet(consNo);
    // Both arguments are the row's update moment, so only the age of the last fetch counts.
    return rows.isEmpty() || QXRefreshRules::isBalanceStale(rows.first().UPDATE_DATE(), rows.first().UPDATE_DATE());
}

bool QXConsElectricDAO::isNeedRequest(const QString& consNo) {
    const QList<QXConsElectric> rows = resultSet(consNo);
    // Unlike isNeedRequestFreeze, the second argument is the balance moment REMAINING_DATE.
    return rows.isEmpty() || QXRefreshRules::isBalanceStale(rows.first().UPDATE_DATE(), rows.first().REMAINING_DATE());
}

// --- replies -------------------------------------------------------------------

void QXConsElectricDAO::SuccessRequest(const QByteArray& data) {
    // Created on the first reply and kept for later ones.
    if (!PAconselectric) PAconselectric = std::make_unique<QXConsElectricParser>();
    switch (requestType_) {
    case RealResult:
        readRealResult(data);
        return;
    case RealStart:
        // Reset before answering, so a request the delegate starts from inside its answer sets its
        // own kind and is not overwritten afterwards.
        requestType_ = BalanceAndReadings;
        answer(PAconselectric->PaserRequestTaskId(data));
        return;
    // Balance, month-end and single-day replies all go through the same reader.
    default:
        readBalance(data);
    }
}

void QXConsElectricDAO::readRealResult(const QByteArray& data) {
    // Reset before answering, for the same reason as in the RealStart case.
    requestType_ = BalanceAndReadings;
    const auto result = PAconselectric->realResult(data);
    // Outcomes: no usable reply gives "-100"; status "02" with money gives that money and stores
    // it; status "03" gives "-100"; status "02" without money, or any other status, keeps "-1".
    // For example, status "02" with money "56.20" answers "56.20".
    QString text = QStringLiteral("-1");
    if (!result) {
        text = QStringLiteral("-100");
    } else if (result->status == QLatin1String("02")) {
        // A finished query without its money has no balance to store.
        if (result->money) {
            text = *result->money;
            // The money is answered even when no balance row exists and UpdateRealRead therefore
            // stores nothing.
            UpdateRealRead(result->consNo, text);
        }
    } else if (result->status == QLatin1String("03")) {
        text = QStringLiteral("-100");
    }
    answer(text);
}

void QXConsElectricDAO::readBalance(const QByteArray& data) {
    const QXConsElectricList list = PAconselectric->Parse(data);
    // The list is empty when the reply is not XML, has no result, or is a "succeed" reply without
    // a customer number.
    if (list.isEmpty()) {
        answer(QStringLiteral("error"));
        return;
    }
    if (!list.electric) {
        // Only a result other than "succeed" gets here; its word goes to the delegate as it is.
        answer(list.result);
        return;
    }
    // Readings are stored before any derivation, so the lookups below and those in Calc and
    // CalcMonthRead find them.
    for (const QXConsReadElectric& reading : list.reads) insertReadObject(reading);
    if (requestType_ == MonthReadings) {
        requestType_ = BalanceAndReadings;
        // A month-end reply rebuilds only the history rows, and only when it brought readings; the
        // balance row is left untouched.
        if (!list.reads.isEmpty()) CalcMonthRead(list.electric->CONS_NO());
    } else {
        QXConsElectric electric = *list.electric;
        // The fetch moment is stamped here; isNeedRequestFreeze later judges staleness against it.
        electric.setUPDATE_DATE(now());
        QList<QXConsReadElectric> latest =
            resultReadSet(electric.CONS_NO(), kLatestPossibleDay, QStringLiteral("<"), QStringLiteral("desc"), 1);
        if (!latest.isEmpty()) {
            Calc(latest.first(), electric);
            // Written back because Calc filled in its previous reading and differences.
            insertReadObject(latest.first());
        }
        // Written last so that it carries the figures Calc derived.
        insertObject(electric);
    }
    answerNothing();
}

// --- ConsElectric ----------------------------------------------------------------

bool QXConsElectricDAO::hasRow(const QString& consNo) {
    // insertObject uses this count to choose between an insert and an update.
    return isExists(SQL(QStringLiteral("SELECT count(*) as RECCOUNT FROM %1 WHERE CONS_NO=? "), kTable),
                    {QXRecordRows::stored(consNo)});
}

QList<QXConsElectric> QXConsElectricDAO::resultSet(const QString& consNo) {
    return QXRecordRows::records<QXConsElectric>(
        exeQuery(SQL(QStringLiteral("SELECT * FROM %1 where CONS_NO=?"), kTable), {QXRecordRows::stored(consNo)}));
}

void QXConsElectricDAO::insertObject(const QXConsElectric& electric) {
    // A row id is passed, but updateAtRow matches rows by CONS_NO alone.
    if (hasRow(electric.CONS_NO())) updateAtRow(electric.GetRowId(), electric.values());
    else insertWithValues(electric.values());
}

bool QXConsElectricDAO::insertWithValues(const QXConsElectric::Values& values) {
    const auto& cols = QXConsElectric::kColumns;
    // Writes all fifteen columns in kColumns order; ROW_ID is not in the column list.
    return exeUpdate(SQL(QStringLiteral("INSERT INTO %1 (") + QXRecordRows::columnList(cols, cols.size())
                             + QStringLiteral(")VALUES(") + QXRecordRows::placeholders(cols.size()) + QStringLiteral(")"),
                         kTable),
                     QXRecordRows::binds(values, cols.size()));
}

bool QXConsElectricDAO::updateAtRow(int rowId, const QXConsElectric::Values& values) {
    Q_UNUSED(rowId); // rows are addressed by customer number
    enum { ConsNo = 0, Money = 1, Moment = 2, BeginDay = 5, UpdateDate = 14 };
    if (!values[Money].isNull()) {
        // A balance never replaces one with a later moment.
        QVariantList binds = bindsOf(values, Money, UpdateDate);
        // Fourteen SET values (columns 1 to 14), then the customer number and the new balance
        // moment for the WHERE clause: sixteen binds for sixteen placeholders.
        binds << QXRecordRows::stored(values[ConsNo]) << QXRecordRows::stored(values[Moment]);
        // When the stored moment is later, no row matches, so the row keeps its newer balance and
        // every other field as well.
        return exeUpdate(SQL(QStringLiteral("UPDATE %1 SET ") + assignments(Money, UpdateDate)
                                 + QStringLiteral(" WHERE CONS_NO=? AND REMAINING_DATE<=?"),
                             kTable),
                         binds);
    }
    // Without a balance only columns 5 to 14 (ELECTRIC_BEGIN_DAY to UPDATE_DATE) are set, so the
    // stored balance and its moment are kept; that is ten values plus the customer number.
    QVariantList binds = bindsOf(values, BeginDay, UpdateDate);
    binds << QXRecordRows::stored(values[ConsNo]);
    return exeUpdate(SQL(QStringLiteral("UPDATE %1 SET ") + assignments(BeginDay, UpdateDate)
                             + QStringLiteral(" WHERE CONS_NO=? "),
                         kTable),
                     binds);
}

bool QXConsElectricDAO::UpdateRealRead(const QString& consNo, const QString& money) {
    return UpdateRealReadWithDay(consNo, money, now());
}

bool QXConsElectricDAO::UpdateRealReadWithDay(const QString& consNo, const QString& money, const QString& moment) {
    // Without a row for the customer nothing is written and false is returned.
    if (!hasRow(consNo)) return false;
    // The one moment serves as both the balance moment and the update moment.
    return exeUpdate(SQL(QStringLiteral("UPDATE %1 SET REMAINING_RMB=?,REMAINING_DATE=?,UPDATE_DATE=? WHERE CONS_NO=?"), kTable),
                     {QXRecordRows::stored(money), QXRecordRows::stored(moment), QXRecordRows::stored(moment),
                      QXRecordRows::stored(consNo)});
}

bool QXConsElectricDAO::deleteAtRow(int rowId) {
    return exeUpdate(SQL(QStringLiteral("DELETE FROM %1 WHERE ROW_ID=?"), kTable), {rowId});
}

// --- derivations ------------------------------------------------------------------

void QXConsElectricDAO::Calc(QXConsReadElectric& r, QXConsElectric& e) {
    using C = QXConsumptionCalc;
    // The newest reading strictly before r's day is its predecessor.
    const QList<QXConsReadElectric> previous =
        resultReadSet(r.CONS_NO(), r.READ_DATE(), QStringLiteral("<"), QStringLiteral("desc"), 1);
    if (!previous.isEmpty()) {
        const QXConsReadElectric& p = previous.first();
        r.setH_READ_TXT(p.READ_TXT());
        r.setH_READ_TXT_J(p.READ_TXT_J());
        r.setH_READ_TXT_F(p.READ_TXT_F());
        r.setH_READ_TXT_P(p.READ_TXT_P());
        r.setH_READ_TXT_G(p.READ_TXT_G());
        r.setH_READ_DATE(p.READ_DATE());
        // Each difference is this reading minus its predecessor, for the total and for the J, F, P
        // and G texts.
        r.setSUM_ELECTRIC(C::difference(r.READ_TXT(), r.H_READ_TXT()));
        r.setJ_ELECTRIC(C::difference(r.READ_TXT_J(), r.H_READ_TXT_J()));
        r.setF_ELECTRIC(C::difference(r.READ_TXT_F(), r.H_READ_TXT_F()));
        r.setP_ELECTRIC(C::difference(r.READ_TXT_P(), r.H_READ_TXT_P()));
        r.setG_ELECTRIC(C::difference(r.READ_TXT_G(), r.H_READ_TXT_G()));
        e.setELECTRIC_DAY(r.SUM_ELECTRIC());
        // A reading date shorter than eight characters sets no begin day.
        if (r.READ_DATE().size() >= 8) {
            e.setELECTRIC_BEGIN_DAY(r.READ_DATE().left(8));
            // A previous reading stored without a day has no day to give.
            if (r.H_READ_DATE().size() >= 8) e.setSTEP_WATER(r.H_READ_DATE().left(8));
        }
        // The grade is computed after the differences, because it reads them from r.
        e.setSTEP_ECONOMY(C::grade(r));
    }
    // The first reading on or after the day getLastMonthDate gives for r's day is the month's
    // starting point; the month and year figures are derived even when r has no predecessor.
    const QList<QXConsReadElectric> monthStart = resultReadSet(r.CONS_NO(), getLastMonthDate(r.READ_DATE()),
                                                               QStringLiteral(">="), QStringLiteral("asc"), 1);
    if (!monthStart.isEmpty()) {
        const QXConsReadElectric& m = monthStart.first();
        // A null text on either side stores the literal "(null)" instead of a difference.
        e.setELECTRIC_MONTH(C::isNullText(r.READ_TXT()) || C::isNullText(m.READ_TXT())
                                ? QStringLiteral("(null)")
                                : C::difference(r.READ_TXT(), m.READ_TXT()));
        // ELECTRIC_END_DAY receives the day of that starting reading.
        e.setELECTRIC_END_DAY(m.READ_DATE().left(8));
    }
    const QList<QXConsReadElectric> yearStart = resultReadSet(r.CONS_NO(), getLastYearDate(r.READ_DATE()),
                                                              QStringLiteral(">="), QStringLiteral("asc"), 1);
    // The year figure is r's text minus that of the first reading on or after getLastYearDate,
    // with no null check.
    if (!yearStart.isEmpty()) e.setELECTRIC_YEAR(C::difference(r.READ_TXT(), yearStart.first().READ_TXT()));
}

void QXConsElectricDAO::CalcMonthRead(const QString& consNo) {
    // The same month rule as RequesMonthReadData, evaluated again now that the readings are
    // stored.
    const QString month = getRequestMonth(consNo);
    if (month.isNull()) return;
    const QList<QXConsReadElectric> monthEnds =
        resultMonthReadSet(consNo, month + QStringLiteral("25"), QStringLiteral("like"), QStringLiteral("desc"), kMonthEndReadings);
    QXConsReadHisDAO history;
    // Each month row is written to the history table through its own DAO.
    for (const QXHisMeterRead& row : QXConsumptionCalc::monthRows(monthEnds)) history.insertReadObject(row);
}

QString QXConsElectricDAO::getRequestMonth(const QString& consNo) {
    QXConsReadHisDAO history;
    // The month is derived from the rows the history already holds.
    return QXRefreshRules::readingMonth(history.resultSet(consNo));
}
