/*
 * Derives consumption figures from register texts, all parsed by one leading-number pattern.
 * monthRows builds month rows from readings and runs applyTiers on each. score and
 * householdComparison then read the tier fields that applyTiers fills.
 */
#include "QXConsumptionCalc.h"
#include <QRegularExpression>
#include <algorithm>

namespace {
const QRegularExpression& leadingNumberPattern() {
    // Built once. It takes an optional sign, then digits with an optional fraction or a fraction
    // alone, then an optional exponent, so "12.5kWh" yields 12.5.
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    return re;
}

bool isComplete(const QXConsReadElectric& r) {
    return !QXConsumptionCalc::isNullText(r.READ_TXT()) && !QXConsumptionCalc::isNullText(r.READ_TXT_P())
           && !QXConsumptionCalc::isNullText(r.READ_TXT_G()) && !QXConsumptionCalc::isNullText(r.READ_TXT_F());
}
} // namespace

double QXConsumptionCalc::number(const QString& text) {
    const auto m = leadingNumberPattern().match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

std::optional<double> QXConsumptionCalc::strictNumber(const QString& text) {
    const QString t = text.trimmed();
    const auto m = leadingNumberPattern().match(t);
    // The match must cover the whole trimmed text: " 3.5 " gives 3.5, while "3.5a" gives nothing.
    if (!m.hasMatch() || m.capturedLength(0) != t.size()) return std::nullopt;
    return m.captured(1).toDouble();
}

QString QXConsumptionCalc::format2(double value) {
    return QString::asprintf("%.2f", value);
}

QString QXConsumptionCalc::difference(const QString& a, const QString& b) {
    return format2(number(a) - number(b));
}

void QXConsumptionCalc::applyTiers(QXHisMeterRead& month) {
    const double t = number(month.READ_TOTAL());
    // For example, a total of 300 gives "100" and "20.00", 236 gives only "56.00", and exactly 180
    // sets nothing.
    if (t > kTier2Limit) {
        month.setREAD_LADDER1(QStringLiteral("100"));
        month.setREAD_LADDER2(format2(t - kTier2Limit));
    } else if (t > kTier1Limit) {
        month.setREAD_LADDER1(format2(t - kTier1Limit));
    }
}

QString QXConsumptionCalc::grade(const QXConsReadElectric& reading) {
    const double peak = number(reading.READ_TXT_F());
    const double flat = number(reading.READ_TXT_P());
    const double valley = number(reading.READ_TXT_G());
    if (peak > flat) return QStringLiteral("差");
    if (flat > valley) return QStringLiteral("良");
    return QStringLiteral("优");
}

double QXConsumptionCalc::score(const QXHisMeterRead& month) {
    const double t = number(month.READ_TOTAL());
    // A zero or negative total returns full marks before it is ever used as a divisor.
    if (t <= 0) return 100.0;
    const double f = number(month.READ_F());
    const double p = number(month.READ_P());
    const double g = number(month.READ_G());
    double s = 100.0 - number(month.READ_LADDER1()) / 10.0 * 0.5;
    s -= number(month.READ_LADDER2()) / 10.0;
    // Worked case: total 300, peak 90, flat 120, valley 90, tiers 100 and 20. The tiers give 95,
    // then 93. Peak at 30% adds 10 and valley at 30% takes 10 off. Peak plus flat is exactly 70%,
    // so the score is 93.
    s -= (f / t * 100.0 - 50.0) * 0.5;
    s += (g / t * 100.0 - 50.0) * 0.5;
    const double peakAndFlat = (f + p) / t * 100.0;
    if (peakAndFlat > 70.0) s -= peakAndFlat - 70.0;
    return std::clamp(s, 0.0, 100.0);
}

QStringList QXConsumptionCalc::householdComparison(double total, const Band& band) {
    // Interpolates inside the band. A band of 200 to 300 with consPercent 20, totalPercent 60 and
    // a total of 250 gives p = 50. That yields the text "50" and 90 - 10 = 80 points.
    const double p = band.totalPercent
                     - band.consPercent * (band.rangeEnd - total) / (band.rangeEnd - band.rangeStart);
    int points = 100;
    if (total > kTier2Limit) points = 70;
    else if (total > kTier1Limit) points = 90;
    if (p > 75) points -= 30;
    else if (p > 50) points -= 20;
    else if (p > 25) points -= 10;
    return {QString::asprintf("%.f", 100.0 - p), QString::asprintf("%d", points)};
}

QList<QXHisMeterRead> QXConsumptionCalc::monthRows(const QList<QXConsReadElectric>& newestFirst) {
    QList<QXHisMeterRead> rows;
    const QXConsReadElectric* base = nullptr;
    // Walks the readings from oldest to newest. base points into the list, which is not changed
    // during the loop.
    for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it) {
        const QXConsReadElectric& x = *it;
        // A reading without all its registers can be neither end of a month.
        if (!isComplete(x)) continue;
        if (base) {
            QXHisMeterRead row;
            row.setCONS_NO(x.CONS_NO());
            row.setTHEDATE(base->READ_DATE() + QLatin1Char('-') + x.READ_DATE());
            row.setREAD_TOTAL(difference(x.READ_TXT(), base->READ_TXT()));
            row.setREAD_F(difference(x.READ_TXT_F(), base->READ_TXT_F()));
            row.setREAD_P(difference(x.READ_TXT_P(), base->READ_TXT_P()));
            row.setREAD_G(difference(x.READ_TXT_G(), base->READ_TXT_G()));
            applyTiers(row);
            // For example, totals 1000 on 20260525 and 1236 on 20260625 give the row
            // "20260525-20260625" with "236.00" and ladder "56.00".
            if (number(row.READ_TOTAL()) >= 0) rows.append(row);
        }
        base = &x;
    }
    return rows;
}
