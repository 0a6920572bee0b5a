/*
 * Serves a customer's meter readings, monthly use and fees, and balance from a model that derives
 * every register from the day alone. Each handler first asks refusal() whether the session and the
 * customer number pass, then builds an XML reply. Day readings come from readingsReply() and
 * months from monthsReply(), and both read registersOn(). A balance query takes two calls: the PUT
 * stores a task and returns its id, and GET money/{taskid} counts polls on that task before giving
 * the balance. Months end on the reading day, and latestMonthEnd() finds the last finished one
 * from the double's clock.
 */
#include "ConsumptionService.h"
#include "SessionBook.h"
#include "XmlReply.h"
#include <QtMath>
#include "AccountService.h"
#include "ServiceDouble.h"

namespace sd {

// A session key with this value is refused as old even when the account side is absent.
const QString ConsumptionService::kExpiredKey = QStringLiteral("expired");
// Day zero of the model. No readings are served before it.
const QDate ConsumptionService::kFirstDay = QDate(2020, 1, 1);

namespace {

// Each month ends on this day, so a month's use runs from the previous month's 25th to its own
// 25th.
const int kReadingDay = 25;
// Tariff in ten-thousandths of a yuan per kWh.
const qint64 kPricePeak = 5583, kPriceFlat = 4883, kPriceValley = 2883;
// Surcharges on the use that lies above the two tiers below.
const qint64 kPriceLadder1 = 500, kPriceLadder2 = 3000;
// That is 180 and 280 kWh.
const qint64 kTier1 = 18000, kTier2 = 28000; // hundredths of kWh

// Hundredths as a decimal text with two places ("-0.05", "123.40").
QString hundredths(qint64 v) {
    // The sign is split off so the remainder stays positive: -5 gives "-0.05" and 12340 gives
    // "123.40".
    const QString sign = v < 0 ? QStringLiteral("-") : QString();
    const qint64 a = v < 0 ? -v : v;
    return sign + QString::number(a / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}
// Prints four places, so 5583 gives "0.5583".
QString price(qint64 tenThousandths) {
    return QString::number(tenThousandths / 10000) + QLatin1Char('.')
           + QStringLiteral("%1").arg(tenThousandths % 10000, 4, 10, QLatin1Char('0'));
}
// Fee in fen of a use in hundredths of kWh at a price in ten-thousandths of a yuan.
qint64 feeFen(qint64 use, qint64 price) { return (use * price + 5000) / 10000; }


// A reply that carries only a result word, such as "parametererror" or "sessionisold".
Reply word(const QString& result) { return Reply::xml(XmlReply(result).bytes()); }

QDate dayOf(const QString& yyyyMMdd) {
    // Only exactly eight characters are read as a day. Anything else, or a day that does not
    // exist, gives an invalid date.
    return yyyyMMdd.size() == 8 ? QDate::fromString(yyyyMMdd, QStringLiteral("yyyyMMdd")) : QDate();
}
QDate monthOf(const QString& text) {
    // Longer text is cut to its first six characters, so a full day names its month's first day.
    return text.size() >= 6 ? QDate::fromString(text.left(6) + QStringLiteral("01"), QStringLiteral("yyyyMMdd")) : QDate();
}

} // namespace

ConsumptionService::ConsumptionService(ServiceDouble& service) : QObject(&service) {
    // Two demo customers under the account side's numbers. The postpaid one reads remotely and the
    // card meter does not.
    const Customer postpaid{AccountService::kPostpaidConsNo, QStringLiteral("3300012345678"), QStringLiteral("128.60"),
                            5000.0, 7.0, 300.0, 35, 25, true};
    const Customer card{AccountService::kCardMeterConsNo, QStringLiteral("3300098765432"), QStringLiteral("32.50"),
                        2100.0, 5.5, 200.0, 25, 40, false};
    customers_.insert(postpaid.consNo, postpaid);
    customers_.insert(card.consNo, card);
    install(service);
}

void ConsumptionService::install(ServiceDouble& service) {
    // Points the REST base at the double, so the application's calls reach the routes below.
    service.setDeploymentString(AccountService::kRestBaseKey, service.baseUrl() + AccountService::kRestPath);
    const QString p = AccountService::kRestPath;
    // Binds a member handler under the REST path. The {consno} and {taskid} parts arrive in
    // r.params.
    auto on = [this, &service, &p](const QByteArray& method, const QString& path, Reply (ConsumptionService::*h)(const Request&)) {
        service.route(method, p + path, [this, h](const Request& r) { return (this->*h)(r); });
    };
    on("GET", QStringLiteral("meter/{consno}"), &ConsumptionService::meter);
    on("PUT", QStringLiteral("money"), &ConsumptionService::moneyStart);
    on("GET", QStringLiteral("money/{taskid}"), &ConsumptionService::moneyResult);
    on("GET", QStringLiteral("his/meter/{consno}"), &ConsumptionService::historyMonths);
    on("GET", QStringLiteral("his/read/{consno}"), &ConsumptionService::historyReadings);
}

ConsumptionService::Registers ConsumptionService::registersOn(const QString& consNo, const QDate& day) const {
    const Customer c = customers_.value(consNo);
    // The number of days since kFirstDay drives the model. An unknown customer reads as a
    // default-built one.
    const qint64 n = kFirstDay.daysTo(day);
    // A yearly swing on a steady rise: the daily use never drops below 1.8 kWh.
    const double kwh = c.start + c.rate * double(n) + c.amplitude * qSin(2.0 * M_PI * double(n - 100) / 365.25);
    Registers r{};
    // At 100 days the sine is zero, so a start of 5000 kWh plus 7 kWh a day gives 5700 kWh, stored
    // as 570000.
    r.total = qRound64(kwh * 100.0);
    r.peak = r.total * c.peakShare / 100;
    r.valley = r.total * c.valleyShare / 100;
    // Flat takes the remainder, so the three parts always add up to the total despite the integer
    // division. For example, 570000 with shares of 35 and 25 splits into 199500, 142500 and
    // 228000.
    r.flat = r.total - r.peak - r.valley;
    return r;
}

void ConsumptionService::addCustomer(const QString& consNo, const QString& meterNo, const QString& balance,
                                     double startKwh, double kwhPerDay, double swingKwh) {
    // The last three fields take the same fixed values for every customer added here.
    customers_.insert(consNo, Customer{consNo, meterNo, balance, startKwh, kwhPerDay, swingKwh, 30, 30, true});
}

QString ConsumptionService::balanceOf(const QString& consNo) const { return customers_.value(consNo).balance; }

QDate ConsumptionService::latestMonthEnd(const QDate& notAfter) const {
    QDate d(notAfter.year(), notAfter.month(), kReadingDay);
    // The 10th of a month gives the previous month's 25th, and the 25th itself gives that day.
    return d > notAfter ? d.addMonths(-1) : d;
}

QString ConsumptionService::refusal(const Request& r, const QString& consNo) const {
    const QString key = QString::fromUtf8(r.header("session_key"));
    // The checks run in order: an empty or expired key, then a key that maps to no account, then a
    // number not bound to that account, then a number unknown here.
    if (key.isEmpty() || key == kExpiredKey) return QStringLiteral("sessionisold");
    // With the account side present, its sessions decide: the key must be an account's
    // live one, and the customer number one that account has bound.
    auto* service = static_cast<ServiceDouble*>(parent());
    if (const auto* account = service->findChild<AccountService*>()) {
        const QString phone = SessionBook::of(*service).accountOf(r);
        if (phone.isEmpty()) return QStringLiteral("sessionisold");
        // A null customer number skips both customer checks.
        if (!consNo.isNull() && !account->boundConsNos(phone).contains(consNo)) return QStringLiteral("parametererror");
    }
    // After this check the handlers can use customers_[consNo] without adding an entry.
    if (!consNo.isNull() && !customers_.contains(consNo)) return QStringLiteral("parametererror");
    return {};
}

QByteArray ConsumptionService::readingsReply(const Customer& c, const QList<QDate>& days) const {
    XmlReply out(QStringLiteral("succeed"));
    out.add(QStringLiteral("consno"), c.consNo);
    out.open(QStringLiteral("remand"))
        .add(QStringLiteral("money"), c.balance)
        .add(QStringLiteral("thedate"), ServiceDouble::now().date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("000000"))
        .close();
    out.open(QStringLiteral("meter"));
    // One read element per day, in the given order; an empty list leaves the meter element empty.
    // Here read2, read3 and read4 carry peak, valley and flat.
    for (const QDate& d : days) {
        const Registers g = registersOn(c.consNo, d);
        out.open(QStringLiteral("read"))
            .add(QStringLiteral("thedate"), d.toString(QStringLiteral("yyyyMMdd")))
            .add(QStringLiteral("total"), hundredths(g.total))
            .add(QStringLiteral("read2"), hundredths(g.peak))
            .add(QStringLiteral("read3"), hundredths(g.valley))
            .add(QStringLiteral("read4"), hundredths(g.flat))
            .close();
    }
    out.close();
    return out.bytes();
}

QByteArray ConsumptionService::monthsReply(const Customer& c, const QDate& firstMonth, const QDate& lastMonth,
                                           bool withRemainder) const {
    XmlReply out(QStringLiteral("succeed"));
    out.add(QStringLiteral("consno"), c.consNo);
    if (withRemainder) {
        out.open(QStringLiteral("remand"))
            .add(QStringLiteral("meterno"), c.meterNo)
            .add(QStringLiteral("thedate"), ServiceDouble::now().date().toString(QStringLiteral("yyyyMMdd")))
            .add(QStringLiteral("money"), c.balance)
            .close();
    }
    // A card meter has no remote reading: its month history is the remainder alone.
    if (!c.remoteReading && withRemainder) return out.bytes();
    out.open(QStringLiteral("meter"));
    // The loop steps between first days of months, so callers pass lastMonth as a month's first
    // day.
    for (QDate m = firstMonth; m <= lastMonth; m = m.addMonths(1)) {
        const QDate end(m.year(), m.month(), kReadingDay);
        const Registers a = registersOn(c.consNo, end.addMonths(-1));
        const Registers b = registersOn(c.consNo, end);
        // A month's use is the register difference between the previous month's 25th and its own.
        const qint64 use = b.total - a.total, peak = b.peak - a.peak, flat = b.flat - a.flat, valley = b.valley - a.valley;
        // For example, a use of 32000 puts 10000 in ladder 1, capped at the gap between the tiers,
        // and 4000 in ladder 2. Their fees come to 500 and 1200 fen.
        const qint64 ladder1 = qBound<qint64>(0, use - kTier1, kTier2 - kTier1);
        const qint64 ladder2 = qMax<qint64>(0, use - kTier2);
        // noladder_totalmoney sums the three period fees only, and the ladder fees are reported
        // apart.
        const qint64 feePeak = feeFen(peak, kPricePeak), feeFlat = feeFen(flat, kPriceFlat),
                     feeValley = feeFen(valley, kPriceValley);
        out.open(QStringLiteral("month"))
            .add(QStringLiteral("thedate"), m.toString(QStringLiteral("yyyyMM")))
            .add(QStringLiteral("total"), hundredths(use))
            .add(QStringLiteral("read1"), hundredths(peak))
            .add(QStringLiteral("read2"), hundredths(flat))
            .add(QStringLiteral("read3"), hundredths(valley))
            .add(QStringLiteral("read_ladder1"), hundredths(ladder1))
            .add(QStringLiteral("read_ladder2"), hundredths(ladder2))
            .add(QStringLiteral("noladder_totalmoney"), hundredths(feePeak + feeFlat + feeValley))
            .add(QStringLiteral("money_read1"), hundredths(feePeak))
            .add(QStringLiteral("money_read2"), hundredths(feeFlat))
            .add(QStringLiteral("money_read3"), hundredths(feeValley))
            .add(QStringLiteral("moneyladder1"), hundredths(feeFen(ladder1, kPriceLadder1)))
            .add(QStringLiteral("moneyladder2"), hundredths(feeFen(ladder2, kPriceLadder2)))
            .add(QStringLiteral("price_read1"), price(kPricePeak))
            .add(QStringLiteral("price_read2"), price(kPriceFlat))
            .add(QStringLiteral("price_read3"), price(kPriceValley))
            .add(QStringLiteral("price_ladder1"), price(kPriceLadder1))
            .add(QStringLiteral("price_ladder2"), price(kPriceLadder2))
            .close();
    }
    out.close();
    return out.bytes();
}

Reply ConsumptionService::meter(const Request& r) {
    const QString consNo = r.params.value(QStringLiteral("consno"));
    if (const QString no = refusal(r, consNo); !no.isEmpty()) return word(no);
    const Customer& c = customers_[consNo];
    const QDate today = ServiceDouble::now().date();
    // dtype is a space-separated list matched exactly, order included. Anything other than the
    // three known forms is a parameter error.
    const QStringList dtype = QString::fromUtf8(r.header("dtype")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (dtype == QStringList{"0"}) {
        const QDate day = dayOf(QString::fromUtf8(r.header("date")));
        if (!day.isValid()) return word(QStringLiteral("parametererror"));
        QList<QDate> days;
        // A valid day outside the model's range or after today still succeeds, with no readings.
        if (day >= kFirstDay && day <= today) days.append(day);
        return Reply::xml(readingsReply(c, days));
    }
    const QString thedate = QString::fromUtf8(r.header("thedate"));
    if (dtype == QStringList{"0", "1", "2", "4"}) {
        const QDate day = dayOf(thedate);
        if (!day.isValid()) return word(QStringLiteral("parametererror"));
        QList<QDate> days;
        const QDate last = qMin(day, today);
        // Runs from the last reading day before last through last, both ends included. A thedate
        // on the 10th gives the previous 25th through the 10th. A thedate on the 25th gives the
        // previous month's 25th through it, because the -1 keeps a reading day in the period it
        // ends.
        for (QDate d = qMax(kFirstDay, latestMonthEnd(last.addDays(-1))); d <= last; d = d.addDays(1)) days.append(d);
        return Reply::xml(readingsReply(c, days));
    }
    if (dtype == QStringList{"0", "1", "4"}) {
        const QDate latest = latestMonthEnd(today);
        QDate first, last;
        if (thedate.size() == 8 && dayOf(thedate).isValid()) {
            // A day asks for the year of months up to it.
            last = qMin(latestMonthEnd(dayOf(thedate)), latest);
            // Twelve months ending with the last finished month at or before the given day.
            first = last.addMonths(-11);
        } else if (thedate.size() == 6 && monthOf(thedate).isValid()) {
            first = monthOf(thedate);
            last = latest;
        } else {
            return word(QStringLiteral("parametererror"));
        }
        // The first month is moved to its first day and to no earlier than one month after
        // kFirstDay, because a month's use needs the reading of the month before it.
        first = qMax(QDate(first.year(), first.month(), 1), kFirstDay.addMonths(1));
        return Reply::xml(monthsReply(c, first, QDate(last.year(), last.month(), 1), true));
    }
    return word(QStringLiteral("parametererror"));
}

Reply ConsumptionService::moneyStart(const Request& r) {
    // A query needs its customer number: without the header there is nothing to ask the meter.
    const QString consNo = QString::fromUtf8(r.header("consno"));
    // refusal runs before the empty check, so a bad session is reported ahead of an empty number.
    if (const QString no = refusal(r, consNo); !no.isEmpty()) return word(no);
    if (consNo.isEmpty()) return word(QStringLiteral("parametererror"));
    // The task id carries the query's start time after its first character.
    const QString id = QStringLiteral("9") + ServiceDouble::now().toString(QStringLiteral("yyyyMMddHHmmss"))
                       + QStringLiteral("%1").arg(++taskSeq_ % 10000, 4, 10, QLatin1Char('0'));
    // Tasks are never removed, so a finished id can be polled again.
    tasks_.insert(id, Task{consNo, 0});
    return Reply::xml(XmlReply(QStringLiteral("succeed")).add(QStringLiteral("acctid"), id).bytes());
}

Reply ConsumptionService::moneyResult(const Request& r) {
    // Only the session is checked here, because the task's customer passed the other checks when
    // the task was made.
    if (const QString no = refusal(r, QString()); !no.isEmpty()) return word(no);
    const QString id = r.params.value(QStringLiteral("taskid"));
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return word(QStringLiteral("parametererror"));
    const Customer& c = customers_[it->consNo];
    QString status = QStringLiteral("02");
    // A card meter answers 03 on every poll and never gives a balance. Otherwise polls answer 01
    // until pollsBeforeDone_ of them have passed, then 02 with the balance. With a setting of 2,
    // polls one and two answer 01 and poll three answers 02.
    if (!c.remoteReading) status = QStringLiteral("03");
    else if (it->polls++ < pollsBeforeDone_) status = QStringLiteral("01");
    XmlReply out(QStringLiteral("succeed"));
    out.open(QStringLiteral("remand")).add(QStringLiteral("consno"), c.consNo).add(QStringLiteral("status"), status);
    if (status == QLatin1String("02")) out.add(QStringLiteral("money"), c.balance);
    out.add(QStringLiteral("acct_id"), id).close();
    return Reply::xml(out.bytes());
}

Reply ConsumptionService::historyMonths(const Request& r) {
    const QString consNo = r.params.value(QStringLiteral("consno"));
    if (const QString no = refusal(r, consNo); !no.isEmpty()) return word(no);
    const QString thedate = QString::fromUtf8(r.header("thedate"));
    const QDate first = monthOf(thedate);
    // thedate must be a six-character month or a valid eight-character day. Seven characters still
    // form a month but are refused.
    const bool wellFormed = thedate.size() == 6 || (thedate.size() == 8 && dayOf(thedate).isValid());
    if (!first.isValid() || !wellFormed) return word(QStringLiteral("parametererror"));
    const QDate latest = latestMonthEnd(ServiceDouble::now().date());
    // Months run from the requested one to the latest finished month, without the remainder block.
    return Reply::xml(monthsReply(customers_[consNo], qMax(first, kFirstDay.addMonths(1)),
                                  QDate(latest.year(), latest.month(), 1), false));
}

Reply ConsumptionService::historyReadings(const Request& r) {
    const QString consNo = r.params.value(QStringLiteral("consno"));
    if (const QString no = refusal(r, consNo); !no.isEmpty()) return word(no);
    const QDate from = dayOf(QString::fromUtf8(r.header("thedate")));
    if (!from.isValid()) return word(QStringLiteral("parametererror"));
    QList<QDate> days;
    const QDate latest = latestMonthEnd(ServiceDouble::now().date());
    // Gives each month's 25th from the month of from onward, up to the latest finished reading
    // day. Days before from or before kFirstDay are skipped, so a from on the 26th starts in the
    // next month.
    for (QDate d(from.year(), from.month(), kReadingDay); d <= latest; d = d.addMonths(1))
        if (d >= from && d >= kFirstDay) days.append(d);
    return Reply::xml(readingsReply(customers_[consNo], days));
}

// The service is the parent, so it owns the returned object.
ConsumptionService* installConsumptionService(ServiceDouble& service) { return new ConsumptionService(service); }

} // namespace sd
