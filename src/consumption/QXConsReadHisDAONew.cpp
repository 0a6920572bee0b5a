/*
 * Fetches and caches the history page's months in table HisMeterReadNew and the meter readings
 * they are derived from. Unlike QXConsReadHisDAO, every send() gets its own QXRequestListener
 * child carrying the asked kind and customer number, so several requests can be in flight and each
 * reply is routed by what it asked, not by requestType_. Replies are checked against the asked
 * customer before anything is stored, and the readings path then derives month rows through
 * CalcMonthRead(). answer() and failed() expose the request being answered in answering_ while the
 * delegate runs.
 */
#include "QXConsReadHisDAONew.h"
#include <algorithm>
#include <QNetworkReply>
#include "QXConsumptionAddress.h"
#include "QXConsumptionCalc.h"
#include "QXHisReadParserNew.h"
#include "QXHouseholdDistribution.h"
#include "QXNetRequest.h"
#include "QXRefreshRules.h"
#include "QXRequestListener.h"
#include "QXReplyXml.h"

namespace {
const QString kTable = QStringLiteral("HisMeterReadNew");
constexpr int kMonthsBack = 7;
constexpr int kRecentLimit = 6;
constexpr int kMonthEndReadings = 13;
// Object name that marks a listener as pending; it is cleared as soon as its request is answered.
constexpr const char* kPendingName = "pendingHistoryRequest";
constexpr const char* kConsNoProperty = "consNo";

QByteArray utf8(const QString& text) { return text.toUtf8(); }
} // namespace

QXConsReadHisDAONew::QXConsReadHisDAONew(QObject* parent)
    : QXBaseDAO(parent), store_(*this, kTable, QXHisMeterReadStore::Remainder::Ignored), reads_(*this) {}

QXConsReadHisDAONew::~QXConsReadHisDAONew() = default;

// --- requests ------------------------------------------------------------------

// Each request has its own transfer and listener, both children of this object: they end
// with the reply, or silently with this object or cancelRequests().
void QXConsReadHisDAONew::send(const Asked& asked, const QString& pathWord, const QXHeaderList& headers) {
    // The listener, not the transfer, is parented to this object, so deleting the listener also
    // deletes the QXNetRequest beneath it.
    auto* listener = new QXRequestListener(this);
    listener->setObjectName(QLatin1String(kPendingName));
    // The customer number is kept on the listener so isAsking() can find pending requests for it.
    listener->setProperty(kConsNoProperty, asked.consNo);
    auto* request = new QXNetRequest(listener);
    request->setDelegate(listener);
    listener->began = [this] { BeginRequest(); };
    // Answered: no longer pending, and gone once the event loop is back.
    auto settled = [listener] {
        // The name is cleared at once because deleteLater() leaves the listener alive until the
        // event loop returns; otherwise pending(), isAsking() and cancelRequests() would still see
        // an answered request, and cancelRequests() called from the delegate could delete the
        // listener running this callback.
        listener->deleteLater();
        listener->setObjectName(QString());
    };
    // asked is captured by value, so each reply knows its own kind and customer however many are
    // in flight; settling first means that while the delegate handles the answer this request no
    // longer counts as pending.
    listener->succeeded = [this, settled, asked](const QByteArray& data) {
        settled();
        replied(asked, data);
    };
    listener->failedWith = [this, settled, asked](const QString& error) {
        settled();
        failed(asked, error);
    };
    request->RequestPostData(QXConsumptionAddress::make({QStringLiteral("his"), pathWord}, asked.consNo), QByteArray(),
                             QStringLiteral("GET"), headers);
    // An address that is no URL sends nothing: nothing is asked, nothing will answer.
    if (request->findChildren<QNetworkReply*>().isEmpty()) delete listener;
}

QList<QXRequestListener*> QXConsReadHisDAONew::pending() const {
    // Only direct children bearing the pending name count; settled listeners have lost the name,
    // and the transfers sit one level lower.
    return findChildren<QXRequestListener*>(QLatin1String(kPendingName), Qt::FindDirectChildrenOnly);
}

int QXConsReadHisDAONew::pendingRequests() const { return int(pending().size()); }

bool QXConsReadHisDAONew::isAsking(const QString& consNo) const {
    const auto listeners = pending();
    return std::any_of(listeners.cbegin(), listeners.cend(),
                       [&consNo](const QXRequestListener* l) { return l->property(kConsNoProperty).toString() == consNo; });
}

// Deleting a listener deletes its transfer with it, so neither callback runs for a cancelled
// request.
void QXConsReadHisDAONew::cancelRequests() { qDeleteAll(pending()); }

void QXConsReadHisDAONew::answer(const Asked& asked, const QByteArray& bytes) {
    // answering_ names the request being answered only while the delegate runs, including answers
    // given before anything is sent, and is reset afterwards.
    answering_ = asked;
    if (auto* d = delegate()) d->SuccessRequest(bytes);
    answering_.reset();
}

void QXConsReadHisDAONew::failed(const Asked& asked, const QString& error) {
    answering_ = asked;
    // Failures go through the base class's FailedRequest() rather than straight to the delegate,
    // within the same answering_ window.
    FailedRequest(error);
    answering_.reset();
}

void QXConsReadHisDAONew::RequestData(const QString& consNoAndKey) {
    // requestType_ only records the last kind asked; replies are routed by asked.kind.
    requestType_ = MonthHistory;
    const QStringList items = consNoAndKey.split(QLatin1Char(','));
    // QString::split always yields at least one item, so items.at(0) exists even for an empty
    // argument, which then answers "error" under an empty customer number.
    const Asked asked{MonthHistory, items.at(0)};
    if (items.size() < 2) {
        answer(asked, utf8(QStringLiteral("error")));
        return;
    }
    const QString month = getRequestMonth(asked.consNo);
    if (month.isNull()) {
        answer(asked, utf8(QStringLiteral("norefresh")));
        return;
    }
    send(asked, QStringLiteral("meter"), {{QStringLiteral("session_key"), items.at(1)}, {QStringLiteral("thedate"), month}});
}

void QXConsReadHisDAONew::RequesMonthReadData(const QString& sessionKey, const QString& consNo) {
    requestType_ = MonthReadings;
    const Asked asked{MonthReadings, consNo};
    // Readings are asked only when readingMonth() finds a month for the cached rows; thedate is
    // the 25th of it, e.g. "202403" gives "20240325".
    const QString month = getRequestMonth1(consNo);
    if (month.isNull()) {
        answer(asked, utf8(QStringLiteral("norefresh")));
        return;
    }
    send(asked, QStringLiteral("read"),
         {{QStringLiteral("session_key"), sessionKey}, {QStringLiteral("thedate"), month + QStringLiteral("25")}});
}

QString QXConsReadHisDAONew::getRequestMonth(const QString& consNo) {
    return QXRefreshRules::monthAfterNewest(resultSet(consNo), kMonthsBack, QXRefreshRules::kHistoryPageSeconds);
}

QString QXConsReadHisDAONew::getRequestMonth1(const QString& consNo) {
    return QXRefreshRules::readingMonth(resultSet1(consNo));
}

// --- replies -------------------------------------------------------------------

// The transfers answer through their own listeners (send()); the base's request callback
// is not used by this class.
void QXConsReadHisDAONew::SuccessRequest(const QByteArray&) {}

void QXConsReadHisDAONew::replied(const Asked& asked, const QByteArray& data) {
    // The parser is made on the first reply and shared by both kinds.
    if (!parser_) parser_ = std::make_unique<QXHisReadParserNew>();
    if (asked.kind == MonthHistory) readMonthHistory(asked, data);
    else readMonthReadings(asked, data);
}

// The page hears what the service said: its word, "error" for an unreadable reply or one
// about another customer, and "1" only when the months of a "succeed" reply are stored.
void QXConsReadHisDAONew::readMonthHistory(const Asked& asked, const QByteArray& data) {
    const QXHisMonthList list = parser_->Parse(data);
    if (list.isEmpty()) {
        answer(asked, utf8(QStringLiteral("error")));
        return;
    }
    // Only a "succeed" reply is examined further; any other word reaches the page unchanged.
    if (list.result != QXReplyXml::kSucceed) {
        answer(asked, utf8(list.result));
        return;
    }
    // A reply about a customer other than the one asked is refused, so one customer's months never
    // land under another.
    if (list.consNo != asked.consNo) {
        answer(asked, utf8(QStringLiteral("error")));
        return;
    }
    // Every period must be a month before anything is changed; a single period that is not refuses
    // the whole reply.
    for (const QXHisMeterRead& month : list.months)
        if (!QXHisMeterReadStore::isMonth(month.THEDATE())) { // not a month reply: nothing of it is stored
            answer(asked, utf8(QStringLiteral("error")));
            return;
        }
    // Malformed periods are removed only after the reply has passed every check, just before the
    // new months are stored.
    store_.removeMalformedPeriods(asked.consNo);
    // Months that could not be stored are not reported as stored.
    const bool stored = store_.storeMonths(list.months, QXHisMeterReadStore::StoredMonth::Left);
    answer(asked, utf8(stored ? QStringLiteral("1") : QStringLiteral("error")));
}

void QXConsReadHisDAONew::readMonthReadings(const Asked& asked, const QByteArray& data) {
    const QXConsElectricList list = parser_->ParseV1(data);
    if (list.isEmpty()) {
        answer(asked, utf8(QStringLiteral("error")));
        return;
    }
    // Without the reading record the reply carries just the service's word, which is passed on.
    if (!list.electric) {
        answer(asked, utf8(list.result));
        return;
    }
    if (list.electric->CONS_NO() != asked.consNo) {
        answer(asked, utf8(QStringLiteral("error")));
        return;
    }
    store_.removeMalformedPeriods(asked.consNo);
    // Each reading goes through insertReadObject1() with its result unchecked, and the page
    // afterwards gets empty bytes whatever was stored.
    for (const QXConsReadElectric& reading : list.reads) insertReadObject1(reading);
    // Month rows are then derived from the readings just stored.
    CalcMonthRead(asked.consNo);
    answer(asked, QByteArray());
}

// --- rows ----------------------------------------------------------------------

QList<QXHisMeterRead> QXConsReadHisDAONew::resultSet(const QString& consNo) {
    return store_.recent(consNo, kMonthsBack, kRecentLimit, QXHisMeterReadStore::Periods::MonthsAndSpans);
}

// Same rows as resultSet(); readingMonth() takes them as the base for choosing the readings month.
QList<QXHisMeterRead> QXConsReadHisDAONew::resultSet1(const QString& consNo) { return resultSet(consNo); }

void QXConsReadHisDAONew::insertReadObject(const QXHisMeterRead& month) {
    // The stored flag is dropped here, so a failed store goes unnoticed by CalcMonthRead() and the
    // page.
    store_.storeMonths({month}, QXHisMeterReadStore::StoredMonth::Left);
}

bool QXConsReadHisDAONew::insertReadWithValues(const QXHisMeterRead& month) { return store_.insert(month); }

void QXConsReadHisDAONew::CalcMonthRead(const QString& consNo) {
    // The month after the newest cached one, or null while the cache is fresh, in which case
    // nothing is derived.
    const QString month = getRequestMonth(consNo);
    if (month.isNull()) return;
    // At most 13 readings matched against month + "25" (e.g. "20240325") are handed to
    // QXConsumptionCalc::monthRows(), and each row it derives is stored on its own.
    const QList<QXConsReadElectric> monthEnds =
        resultMonthReadSet(consNo, month + QStringLiteral("25"), QStringLiteral("like"), QStringLiteral("desc"), kMonthEndReadings);
    for (const QXHisMeterRead& row : QXConsumptionCalc::monthRows(monthEnds)) insertReadObject(row);
}

double QXConsReadHisDAONew::getScroe(const QXHisMeterRead& month) { return QXConsumptionCalc::score(month); }

QStringList QXConsReadHisDAONew::ReadAna(const QXHisMeterRead& month) {
    return QXHouseholdDistribution::ReadAna(*this, month);
}
