/*
 * Fetches and caches the home page's month history and prepaid remainder per customer number in
 * table HisMeterRead. Each Request* call stores its kind in requestType_, then either answers the
 * delegate at once with "error" or "norefresh" or sends through a single lazily made QXNetRequest.
 * Replies come back to SuccessRequest(), which picks the reading routine by that stored kind. Rows
 * go through QXHisMeterReadStore and staleness through QXRefreshRules, while scores and household
 * analysis are handed to QXConsumptionCalc and QXHouseholdDistribution.
 */
#include "QXConsReadHisDAO.h"
#include <QPointer>
#include "QXConsumptionAddress.h"
#include "QXConsumptionCalc.h"
#include "QXHisReadParser.h"
#include "QXHouseholdDistribution.h"
#include "QXNetRequest.h"
#include "QXRefreshRules.h"
#include "QXReplyXml.h"

namespace {
const QString kTable = QStringLiteral("HisMeterRead");
const QString kNoRefresh = QStringLiteral("norefresh");
const QString kError = QStringLiteral("error");
const QString kDtype = QStringLiteral("0 1 4");
constexpr int kRecentMonthsBack = 7;
constexpr int kRecentLimit = 15;
constexpr int kCacheMonthsBack = 6;

// A texted figure that is really there: not empty, not the reply's "missing" mark.
bool present(const QString& text) { return !text.isEmpty() && text != QXReplyXml::kMissing; }

// The moment a real-time query started, carried by its task id after one character:
// "920..." holds the full "yyyyMMddHHmmss", any other id a two-digit year.
QString queryTime(const QString& taskId) {
    // Both branches aim at 14 characters: an id starting "920" gives its characters 1 to 14, any
    // other id gives "20" plus its characters 1 to 12. Ids too short for that give shorter text,
    // which readRealResult() refuses to store.
    return taskId.startsWith(QLatin1String("920")) ? taskId.mid(1, 14) : QStringLiteral("20") + taskId.mid(1, 12);
}
} // namespace

QXConsReadHisDAO::QXConsReadHisDAO(QObject* parent)
    : QXBaseDAO(parent), store_(*this, kTable, QXHisMeterReadStore::Remainder::Kept) {}

QXConsReadHisDAO::~QXConsReadHisDAO() = default;

// --- requests ------------------------------------------------------------------

void QXConsReadHisDAO::send(const QString& address, const QString& method, const QXHeaderList& headers) {
    // The transfer is made on first use and then reused, with this object as its delegate, so
    // every reply lands in this object's SuccessRequest().
    if (!request_) {
        request_ = new QXNetRequest(this);
        request_->setDelegate(this);
    }
    request_->RequestPostData(address, QByteArray(), method, headers);
}

void QXConsReadHisDAO::answer(const QString& text) {
    // Without a delegate the answer is dropped; the text goes out as UTF-8 bytes, the same form a
    // service reply arrives in.
    if (auto* d = delegate()) d->SuccessRequest(text.toUtf8());
}

void QXConsReadHisDAO::RequestDataV1(const QString& consNoKeyMode) {
    // The kind is set before the checks, so a reply still outstanding from an earlier request is
    // afterwards read as month history.
    requestType_ = MonthHistory;
    const QStringList items = consNoKeyMode.split(QLatin1Char(','));
    // A missing session key or prepay mode answers "error" without sending; for example "123,key"
    // splits into only two items.
    if (items.size() < 3) {
        answer(kError);
        return;
    }
    const QString period = getRequestMonth(items.at(0), items.at(2));
    // A null period means the cache is fresh enough: the page gets "norefresh" and no request is
    // made.
    if (period.isNull()) {
        answer(kNoRefresh);
        return;
    }
    send(QXConsumptionAddress::make({QStringLiteral("meter")}, items.at(0)), QStringLiteral("GET"),
         {{QStringLiteral("session_key"), items.at(1)},
          {QStringLiteral("consno"), items.at(0)},
          {QStringLiteral("dtype"), kDtype},
          {QStringLiteral("thedate"), period}});
}

void QXConsReadHisDAO::RequestData(const QString& consNoKeyMode) {
    requestType_ = HistoryMonth;
    const QStringList items = consNoKeyMode.split(QLatin1Char(','));
    if (items.size() < 2) {
        answer(kError);
        return;
    }
    const QString month = getRequestMonthV1(items.at(0));
    if (month.isNull()) {
        answer(kNoRefresh);
        return;
    }
    // thedate is the first day of the asked month, e.g. "202403" becomes "20240301";
    // SuccessRequest() ignores the reply to this kind.
    send(QXConsumptionAddress::make({QStringLiteral("his"), QStringLiteral("meter")}, items.at(0)), QStringLiteral("GET"),
         {{QStringLiteral("session_key"), items.at(1)},
          {QStringLiteral("consno"), items.at(0)},
          {QStringLiteral("dtype"), kDtype},
          {QStringLiteral("thedate"), month + QStringLiteral("01")}});
}

void QXConsReadHisDAO::RequestRealData(const QString& sessionKey, const QString& consNo, const QString& method) {
    Q_UNUSED(method);
    requestType_ = RealStart;
    // Only the month cache's freshness gates this query: while getRequestMonthV1() gives null, the
    // page gets "norefresh" and no balance query starts.
    if (getRequestMonthV1(consNo).isNull()) {
        answer(kNoRefresh);
        return;
    }
    send(QXConsumptionAddress::make({QStringLiteral("money")}), QStringLiteral("PUT"),
         {{QStringLiteral("session_key"), sessionKey}, {QStringLiteral("consno"), consNo}});
}

void QXConsReadHisDAO::RequestRealDataV1(const QString& sessionKey, const QString& acctId, const QString& consNo) {
    Q_UNUSED(consNo);
    requestType_ = RealResult;
    // The account id goes into the address and only the session key into the headers.
    send(QXConsumptionAddress::make({QStringLiteral("money")}, acctId), QStringLiteral("GET"),
         {{QStringLiteral("session_key"), sessionKey}});
}

// --- replies -------------------------------------------------------------------

void QXConsReadHisDAO::SuccessRequest(const QByteArray& data) {
    // The parser is made on the first reply and kept for later ones.
    if (!parser_) parser_ = std::make_unique<QXHisReadParser>();
    switch (requestType_) {
    case HistoryMonth:
        return;
    case RealStart:
        answer(parser_->ParseRealXml(data).join(QLatin1Char('|')));
        return;
    case RealResult:
        readRealResult(data);
        return;
    // Covers MonthHistory and any other kind, including 0 before any request was made.
    default:
        readMonthHistory(data);
    }
}

void QXConsReadHisDAO::readRealResult(const QByteArray& data) {
    const QStringList fields = parser_->ParseRealV1Xml(data);
    // A reply that does not give exactly five fields is read as a month-history reply instead, so
    // the service's word or "error" still reaches the page.
    if (fields.size() != 5) {
        readMonthHistory(data);
        return;
    }
    const QString &result = fields[0], &status = fields[1], &consNo = fields[2], &taskId = fields[3], &money = fields[4];
    // The remainder is stored only for a succeeded, finished (status "02") query with both
    // customer number and money present; in every case the five fields then go to the page joined
    // by '|'.
    if (result == QXReplyXml::kSucceed && status == QLatin1String("02") && present(consNo) && present(money)) {
        const QString time = queryTime(taskId);
        // The query time must have all 14 characters of yyyyMMddHHmmss, otherwise nothing is
        // stored.
        if (time.size() == 14) UpdateRequestFee(consNo, money, time);
    }
    answer(fields.join(QLatin1Char('|')));
}

void QXConsReadHisDAO::readMonthHistory(const QByteArray& data) {
    const QXHisMonthList list = parser_->Parse(data);
    if (list.isEmpty()) {
        answer(kError);
        return;
    }
    // A parsed list of size one is answered with its result word alone, and nothing is stored.
    if (list.size() == 1) {
        answer(list.result);
        return;
    }
    if (list.months.isEmpty()) {
        // Nothing new: the cached months are as fresh as the reply.
        QPointer<QXConsReadHisDAO> self(this);
        answer(list.result);
        if (self) update_UPDATE_DATE(list.consNo);
        return;
    }
    // Months that could not be stored are not reported as stored.
    answer(insertReadObjects(list.months) ? QStringLiteral("1") : kError);
}

// --- rows ----------------------------------------------------------------------

bool QXConsReadHisDAO::insertReadObjects(const QList<QXHisMeterRead>& months) {
    return store_.storeMonths(months, QXHisMeterReadStore::StoredMonth::Refreshed);
}

// The stored flag is dropped here, so a failed store is not reported to the caller.
void QXConsReadHisDAO::insertReadObject(const QXHisMeterRead& month) { insertReadObjects({month}); }

bool QXConsReadHisDAO::insertRead0911WithValues(const QXHisMeterRead& month) { return store_.insert(month); }

bool QXConsReadHisDAO::insertReadWithValues(const QXHisMeterRead& month) { return store_.insert(month, false); }

bool QXConsReadHisDAO::UpdateRequestFee(const QString& consNo, const QString& remandMoney, const QString& remandTheDate) {
    return store_.updateRemainder(consNo, remandMoney, remandTheDate);
}

bool QXConsReadHisDAO::update_UPDATE_DATE(const QString& consNo) { return store_.touch(consNo); }

bool QXConsReadHisDAO::deleteReadAtRow(int rowId) { return store_.remove(rowId); }

QList<QXHisMeterRead> QXConsReadHisDAO::resultSet(const QString& consNo) {
    return store_.recent(consNo, kRecentMonthsBack, kRecentLimit);
}

QList<QXHisMeterRead> QXConsReadHisDAO::resultSetV1(const QString& consNo) {
    return store_.recent(consNo, kRecentMonthsBack, kRecentLimit, QXHisMeterReadStore::Periods::Months);
}

QList<QXHisMeterRead> QXConsReadHisDAO::resultSet1990(const QString& consNo) { return store_.remainderRows(consNo); }

QList<QXHisMeterRead> QXConsReadHisDAO::resultSet(const QString& consNo, const QString& theDate) {
    return store_.period(consNo, theDate);
}

// --- analysis and rules --------------------------------------------------------------

double QXConsReadHisDAO::getScroe(const QXHisMeterRead& month) { return QXConsumptionCalc::score(month); }

QStringList QXConsReadHisDAO::ReadAna(const QXHisMeterRead& month) { return QXHouseholdDistribution::ReadAna(*this, month); }

QString QXConsReadHisDAO::getDecreaseDateFromDate(const QString& yyyyMMdd, int days) {
    return QXRefreshRules::daysBefore(yyyyMMdd, days);
}

QString QXConsReadHisDAO::getRequestMonthV1(const QString& consNo) {
    // Uses the same window as resultSet(), so when every cached row is older than seven months the
    // customer counts as having none.
    return QXRefreshRules::monthAfterNewest(resultSet(consNo), kCacheMonthsBack, QXRefreshRules::kMonthCacheSeconds);
}

QString QXConsReadHisDAO::getRequestMonth(const QString& consNo, const QString& prepayMode) {
    QList<QXHisMeterRead> rows = resultSet(consNo);
    // With no month rows cached, the prepaid-remainder rows are given to homePeriod() instead.
    if (rows.isEmpty()) rows = resultSet1990(consNo);
    return QXRefreshRules::homePeriod(rows, prepayMode);
}
