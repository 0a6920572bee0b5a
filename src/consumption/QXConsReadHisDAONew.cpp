#include "QXConsReadHisDAONew.h"
#include "QXConsumptionAddress.h"
#include "QXConsumptionCalc.h"
#include "QXHisReadParserNew.h"
#include "QXHouseholdDistribution.h"
#include "QXNetRequest.h"
#include "QXRefreshRules.h"
#include "QXReplyXml.h"

namespace {
const QString kTable = QStringLiteral("HisMeterReadNew");
constexpr int kMonthsBack = 7;
constexpr int kRecentLimit = 6;
constexpr int kMonthEndReadings = 13;

QByteArray utf8(const QString& text) { return text.toUtf8(); }
} // namespace

QXConsReadHisDAONew::QXConsReadHisDAONew(QObject* parent)
    : QXBaseDAO(parent), store_(*this, kTable, QXHisMeterReadStore::Remainder::Ignored), reads_(*this) {}

QXConsReadHisDAONew::~QXConsReadHisDAONew() = default;

// --- requests ------------------------------------------------------------------

void QXConsReadHisDAONew::send(const QString& pathWord, const QString& consNo, const QXHeaderList& headers) {
    if (!request_) {
        request_ = new QXNetRequest(this);
        request_->setDelegate(this);
    }
    request_->RequestPostData(QXConsumptionAddress::make({QStringLiteral("his"), pathWord}, consNo), QByteArray(),
                              QStringLiteral("GET"), headers);
}

void QXConsReadHisDAONew::answer(const QByteArray& bytes) {
    if (auto* d = delegate()) d->SuccessRequest(bytes);
}

void QXConsReadHisDAONew::RequestData(const QString& consNoAndKey) {
    requestType_ = MonthHistory;
    const QStringList items = consNoAndKey.split(QLatin1Char(','));
    if (items.size() < 2) {
        answer(utf8(QStringLiteral("error")));
        return;
    }
    const QString month = getRequestMonth(items.at(0));
    if (month.isNull()) {
        answer(utf8(QStringLiteral("norefresh")));
        return;
    }
    send(QStringLiteral("meter"), items.at(0),
         {{QStringLiteral("session_key"), items.at(1)}, {QStringLiteral("thedate"), month}});
}

void QXConsReadHisDAONew::RequesMonthReadData(const QString& sessionKey, const QString& consNo) {
    requestType_ = MonthReadings;
    const QString month = getRequestMonth1(consNo);
    if (month.isNull()) {
        answer(utf8(QStringLiteral("norefresh")));
        return;
    }
    send(QStringLiteral("read"), consNo,
         {{QStringLiteral("session_key"), sessionKey}, {QStringLiteral("thedate"), month + QStringLiteral("25")}});
}

QString QXConsReadHisDAONew::getRequestMonth(const QString& consNo) {
    return QXRefreshRules::monthAfterNewest(resultSet(consNo), kMonthsBack, QXRefreshRules::kHistoryPageSeconds);
}

QString QXConsReadHisDAONew::getRequestMonth1(const QString& consNo) {
    return QXRefreshRules::readingMonth(resultSet1(consNo));
}

// --- replies -------------------------------------------------------------------

void QXConsReadHisDAONew::SuccessRequest(const QByteArray& data) {
    if (!parser_) parser_ = std::make_unique<QXHisReadParserNew>();
    if (requestType_ == MonthHistory) readMonthHistory(data);
    else if (requestType_ == MonthReadings) readMonthReadings(data);
}

// The page hears what the service said: its word, "error" for an unreadable reply, and
// "1" only when the months of a "succeed" reply are stored.
void QXConsReadHisDAONew::readMonthHistory(const QByteArray& data) {
    const QXHisMonthList list = parser_->Parse(data);
    if (list.isEmpty()) {
        answer(utf8(QStringLiteral("error")));
        return;
    }
    if (list.result != QXReplyXml::kSucceed) {
        answer(utf8(list.result));
        return;
    }
    // Months that could not be stored are not reported as stored.
    const bool stored = store_.storeMonths(list.months, QXHisMeterReadStore::StoredMonth::Left);
    answer(utf8(stored ? QStringLiteral("1") : QStringLiteral("error")));
}

void QXConsReadHisDAONew::readMonthReadings(const QByteArray& data) {
    const QXConsElectricList list = parser_->ParseV1(data);
    if (list.isEmpty()) {
        answer(utf8(QStringLiteral("error")));
        return;
    }
    if (!list.electric) {
        answer(utf8(list.result));
        return;
    }
    for (const QXConsReadElectric& reading : list.reads) insertReadObject1(reading);
    CalcMonthRead(list.electric->CONS_NO());
    answer(QByteArray());
}

// --- rows ----------------------------------------------------------------------

QList<QXHisMeterRead> QXConsReadHisDAONew::resultSet(const QString& consNo) {
    return store_.recent(consNo, kMonthsBack, kRecentLimit);
}

QList<QXHisMeterRead> QXConsReadHisDAONew::resultSet1(const QString& consNo) { return resultSet(consNo); }

void QXConsReadHisDAONew::insertReadObject(const QXHisMeterRead& month) {
    store_.storeMonths({month}, QXHisMeterReadStore::StoredMonth::Left);
}

bool QXConsReadHisDAONew::insertReadWithValues(const QXHisMeterRead& month) { return store_.insert(month); }

void QXConsReadHisDAONew::CalcMonthRead(const QString& consNo) {
    const QString month = getRequestMonth(consNo);
    if (month.isNull()) return;
    const QList<QXConsReadElectric> monthEnds =
        resultMonthReadSet(consNo, month + QStringLiteral("25"), QStringLiteral("like"), QStringLiteral("desc"), kMonthEndReadings);
    for (const QXHisMeterRead& row : QXConsumptionCalc::monthRows(monthEnds)) insertReadObject(row);
}

double QXConsReadHisDAONew::getScroe(const QXHisMeterRead& month) { return QXConsumptionCalc::score(month); }

QStringList QXConsReadHisDAONew::ReadAna(const QXHisMeterRead& month) {
    return QXHouseholdDistribution::ReadAna(*this, month);
}
