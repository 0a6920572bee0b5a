/*
 * Answers the enterprise chart calls with figures that are computed, not stored. Every number
 * comes from figure(), which hashes the customer number together with a key built from the date,
 * series and band, so repeated calls and separate runs give the same values. Handlers read the
 * customer number and the other parameters from the envelope's data. They refuse missing or
 * unknown values with enterpriseRefused and wrap their results with enterpriseOk. Dates come from
 * the double's clock.
 */
#include "EnterpriseChartsService.h"
#include <QCryptographicHash>
#include <QDate>
#include <QJsonArray>
#include <QRegularExpression>
#include "EnterpriseService.h"

namespace sd {

namespace {

// A figure between `low` and `high` that depends only on the customer and the key.
double figure(const QString& consNo, const QString& key, double low, double high) {
    // Only the first two MD5 bytes are used; they are read big-endian into 0 to 65535 and scaled
    // linearly, so both bounds can be reached. Example: bytes 0x80 0x00 give 32768, and with 800
    // to 3200 the figure is about 2000.04.
    const QByteArray digest = QCryptographicHash::hash((consNo + "|" + key).toUtf8(), QCryptographicHash::Md5);
    const quint32 n = quint32(quint8(digest[0])) << 8 | quint8(digest[1]);
    return low + (high - low) * n / 65535.0;
}
QString text(double value) { return QString::number(value, 'f', 2); }
QString stamp(const QDate& date) { return date.toString("yyyy-MM-dd") + " 00:00:00"; }

QString consNoOf(const EnterpriseEnvelope& e) { return e.data.toObject().value("cons_no").toString(); }

QJsonObject consumption(const EnterpriseEnvelope& e, const Request&) {
    const QString no = consNoOf(e);
    if (no.isEmpty()) return enterpriseRefused(QStringLiteral("用户编号不存在"));
    const QDate today = ServiceDouble::now().date();
    QJsonArray days, months;
    // The seven days run from a week ago to yesterday, with today left out and sort 1 to 7; the
    // six months are the six before the current month. Example: today 2026-03-10 gives days 03-03
    // to 03-09 and months 2025-09 to 2026-02.
    for (int k = 7; k >= 1; --k) {
        const QDate d = today.addDays(-k);
        days.append(QJsonObject{{"p_date", stamp(d)}, {"power", text(figure(no, stamp(d), 800, 3200))}, {"sort", 8 - k}});
    }
    for (int k = 6; k >= 1; --k) {
        const QDate m = QDate(today.year(), today.month(), 1).addMonths(-k);
        months.append(QJsonObject{{"p_date", stamp(m)}, {"power", text(figure(no, stamp(m), 30000, 90000))}, {"sort", 7 - k}});
    }
    return enterpriseOk(QJsonObject{{"seven_day", days}, {"six_month", months}});
}

QJsonObject typeDetails(const EnterpriseEnvelope& e, const Request&) {
    const QJsonObject data = e.data.toObject();
    const QString no = consNoOf(e), dateType = data.value("date_type").toString(), pDate = data.value("p_date").toString();
    // An elec_type that is not a number becomes 0, which the range check below refuses.
    const int type = data.value("elec_type").toString().toInt();
    const int types = int(std::size(kEnterpriseElecTypes));
    if (no.isEmpty()) return enterpriseRefused(QStringLiteral("用户编号不存在"));
    if ((dateType != "D" && dateType != "M") || type < 1 || type > types ||
        !QDateTime::fromString(pDate, "yyyy-MM-dd HH:mm:ss").isValid())
        return enterpriseRefused(QStringLiteral("参数错误"));
    // Monthly figures are thirty times the daily range.
    const double scale = dateType == "D" ? 1 : 30;
    QJsonArray rows;
    const QString name = QString::fromUtf8(kEnterpriseElecTypes[type - 1]);
    for (int band = 0; band < 3; ++band) {
        // The key combines the date, the date type, the type number and the band, so each
        // combination has its own stable figure. Maximum and minimum are fixed multiples of the
        // average, 1.3 and 0.6.
        const QString key = pDate + dateType + QString::number(type) + QString::number(band);
        const double avg = figure(no, key, 100, 600) * scale;
        rows.append(QJsonObject{{"elec_type", name}, {"p_date", pDate}, {"power_max", text(avg * 1.3)},
                                {"power_avg", text(avg)}, {"power_min", text(avg * 0.6)}});
    }
    return enterpriseOk(QJsonObject{{dateType == "D" ? "d" : "m", rows}});
}

QJsonObject electricityTypes(const EnterpriseEnvelope&, const Request&) {
    QJsonArray list;
    // Table order sets the numbers typeDetails accepts: the first entry is elec_type 1.
    for (const char* name : kEnterpriseElecTypes) list.append(QJsonObject{{"elec_type", QString::fromUtf8(name)}});
    return enterpriseOk(list);
}

QJsonObject load(const EnterpriseEnvelope& e, const Request&) {
    const QString no = consNoOf(e);
    if (no.isEmpty()) return enterpriseRefused(QStringLiteral("用户编号不存在"));
    QJsonArray fifteen, month;
    for (int k = 0; k < 96; ++k) {
        // Slot k is hour k / 4 and minute k % 4 * 15, zero-padded, so k = 33 gives "08:15". Slots
        // 32 to 71 cover 08:00 to 17:45.
        const QString time = QString("%1:%2").arg(k / 4, 2, 10, QChar('0')).arg(k % 4 * 15, 2, 10, QChar('0'));
        // A working day's shape: low at night, high from 8 to 18 o'clock.
        const double base = (k >= 32 && k < 72) ? 420 : 160;
        // The three series differ only in their key prefix (t, y or l), so each gets its own
        // offset of up to 120 above the base.
        fifteen.append(QJsonObject{{"p_time", time}, {"today", text(base + figure(no, "t" + time, 0, 120))},
                                   {"yesterday", text(base + figure(no, "y" + time, 0, 120))},
                                   {"last", text(base + figure(no, "l" + time, 0, 120))}, {"sort", k + 1}});
    }
    // The twelve months are January to December of the current year, months still ahead included.
    const QDate first(ServiceDouble::now().date().year(), 1, 1);
    for (int k = 0; k < 12; ++k) {
        const QDate m = first.addMonths(k);
        month.append(QJsonObject{{"p_date", stamp(m)}, {"current_ele", text(figure(no, "c" + stamp(m), 300, 700))},
                                 {"last", text(figure(no, "p" + stamp(m), 300, 700))}, {"sort", k + 1}});
    }
    return enterpriseOk(QJsonObject{{"fifteen", fifteen}, {"month", month}});
}

// The months asked for, or nothing when one of them is not a "ym" the service knows.
std::optional<QList<QDate>> monthsAsked(const QJsonValue& items) {
    // The text is four year digits followed by the month with no leading zero. "20263" is March
    // 2026, while "202603" fits neither month branch and so refuses the whole call. A value that
    // is not an array gives nothing; an empty array gives an empty list and so an empty answer.
    static const QRegularExpression ym(R"(^(\d{4})([1-9]|1[0-2])$)");
    if (!items.isArray()) return std::nullopt;
    QList<QDate> months;
    for (const QJsonValue& item : items.toArray()) {
        const QRegularExpressionMatch m = ym.match(item.toObject().value("ym").toString());
        if (!m.hasMatch()) return std::nullopt;
        months.append(QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1));
    }
    return months;
}

QJsonObject bills(const EnterpriseEnvelope& e, const Request&) {
    const QString no = consNoOf(e);
    if (no.isEmpty()) return enterpriseRefused(QStringLiteral("用户编号不存在"));
    const auto months = monthsAsked(e.data.toObject().value("data"));
    if (!months) return enterpriseRefused(QStringLiteral("参数错误"));
    const QDate today = ServiceDouble::now().date();
    QJsonArray list;
    for (const QDate& m : *months) {
        // A month is skipped only when its first day falls after today. The current month's bill
        // therefore carries status 否, and every earlier month's bill carries 是.
        if (m > today) continue;
        const bool current = m.year() == today.year() && m.month() == today.month();
        // payments() uses the same "b" key, so a month's payment equals its bill fee divided by
        // 10000. Example: power 50000 gives fee 40500.00 and payment 4.05.
        const double power = figure(no, "b" + stamp(m), 30000, 90000);
        list.append(QJsonObject{{"p_date", stamp(m)}, {"power", text(power)}, {"fee", text(power * 0.81)},
                                {"status", current ? "否" : "是"}, {"detail", ""}});
    }
    return enterpriseOk(list);
}

QJsonObject payments(const EnterpriseEnvelope& e, const Request&) {
    const QString no = consNoOf(e);
    if (no.isEmpty()) return enterpriseRefused(QStringLiteral("用户编号不存在"));
    const auto months = monthsAsked(e.data.toObject().value("data"));
    if (!months) return enterpriseRefused(QStringLiteral("参数错误"));
    const QDate today = ServiceDouble::now().date();
    QJsonArray list;
    for (const QDate& m : *months) {
        const bool current = m.year() == today.year() && m.month() == today.month();
        // Only months before the current one have a payment.
        if (m > today || current) continue;
        // The payment is dated 2 to 20 days after the first day of the following month, at a fixed
        // 10:30. The cast truncates, so 20 needs the top hash value.
        const QDate paid = m.addMonths(1).addDays(int(figure(no, "d" + stamp(m), 2, 20)));
        list.append(QJsonObject{{"p_date", paid.toString("yyyy-MM-dd") + " 10:30:00"},
                                {"fee", text(figure(no, "b" + stamp(m), 30000, 90000) * 0.81 / 10000)}});
    }
    return enterpriseOk(list);
}
} // namespace

void installEnterpriseChartsService(ServiceDouble& service) {
    enterpriseRoute(service, "/elec_pq/getPQ.do", consumption);
    enterpriseRoute(service, "/elec_pq/getTypePQ.do", typeDetails);
    enterpriseRoute(service, "/elec_pq/getEletype.do", electricityTypes);
    enterpriseRoute(service, "/electric_load/getLoad.do", load);
    enterpriseRoute(service, "/elec_bill/bill.do", bills);
    enterpriseRoute(service, "/elec_bill/pay.do", payments);
}

} // namespace sd
