/*
 * Turns the newest cached history row, the row after it and the prepay mode into the home page's
 * fee, title, message, data time, month use and period. Date text is cut by 1-based character
 * positions: four year characters, then two for the month and two for the day. Only the first two
 * rows are read. Without rows every field keeps its default of "-" or 0.
 */
#include "QXHomeFigures.h"

namespace {
const QString kNone = QStringLiteral("-");
const QString kRemainderDate = QLatin1String(QXHisMeterRead::kRemainderDate);
const QString kModeNoReadings = QStringLiteral("05");
const QString kRemainingTitle = QStringLiteral("剩余电费(元)");

// A number in text, 0 when the text is none.
double number(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Text that does not parse, such as "-" or an empty string, gives 0.
    return ok ? v : 0;
}

// Characters `from` (counting from 1) on, `count` of them.
QString chars(const QString& text, int from, int count) { return text.mid(from - 1, count); }

QString dataTimeOf(const QString& t) {
    switch (t.size()) {
    // Six characters give year and month, for example "202403" gives "2024年03月". Fourteen
    // characters give month to second and leave out the year.
    case 6: return QStringLiteral("%1年%2月").arg(chars(t, 1, 4), chars(t, 5, 2));
    case 8: return QStringLiteral("%1年%2月%3日").arg(chars(t, 1, 4), chars(t, 5, 2), chars(t, 7, 2));
    case 14:
        return QStringLiteral("%1月%2日%3时%4分%5秒")
            .arg(chars(t, 5, 2), chars(t, 7, 2), chars(t, 9, 2), chars(t, 11, 2), chars(t, 13, 2));
    // Any other length, an empty string included, shows as "-".
    default: return kNone;
    }
}

// The start part of a period, from a row's date, followed by the end part.
QString periodFrom(const QString& p, const QString& end) {
    // A six-character date keeps the year: "202402" with end "-2024.03" gives "2024.02-2024.03".
    // An eight-character date gives month and day: "20240215" gives "02.15" followed by the end.
    if (p.size() == 6) return QStringLiteral("%1.%2%3").arg(chars(p, 1, 4), chars(p, 5, 2), end);
    if (p.size() == 8) return QStringLiteral("%1.%2%3").arg(chars(p, 5, 2), chars(p, 7, 2), end);
    return p + end;
}
} // namespace

QXHomeFigures QXHomeFigures::derive(const QString& mode, const QList<QXHisMeterRead>& rows) {
    QXHomeFigures f;
    if (rows.isEmpty()) return f;
    const QXHisMeterRead& c = rows.first();
    const QString date = c.THEDATE();
    // Only a date of at least six characters that is not the remainder marker gives Y and M that
    // name a month; every title built from Y and M depends on this.
    const bool usable = date.size() > 5 && date != kRemainderDate;
    const QString Y = chars(date, 1, 4), M = chars(date, 5, 2);
    const QString remand = c.remand_money();
    const bool modeNoReadings = mode == kModeNoReadings;

    // 1, 2: the fee and its two lines.
    f.feeText = remand;
    // An empty remand gives 0 directly. Other text that is not a number, such as "-", also gives 0
    // through number().
    f.fee = remand.isEmpty() ? 0 : number(remand);
    const QString until = QStringLiteral("截止%1年%2月").arg(Y, M);
    // The first matching branch wins. In no-readings mode, a "-" fee or an unusable date shows the
    // remaining title with "-". A negative fee with a usable date shows "截止YYYY年MM月" and the
    // amount owed. Any other no-readings case shows that month's bill with no arrears. Everything
    // else shows the remaining title with an empty message.
    if (modeNoReadings && (remand == kNone || !usable)) {
        f.feeTitle = kRemainingTitle;
        f.feeMessage = kNone;
    } else if (f.fee < 0 && usable) {
        f.feeTitle = until;
        f.feeMessage = QStringLiteral("需缴纳电费");
    } else if (modeNoReadings) {
        f.feeTitle = QStringLiteral("%1年%2月电费").arg(Y, M);
        f.feeMessage = QStringLiteral("当前无欠费");
    } else {
        f.feeTitle = kRemainingTitle;
        f.feeMessage = QString();
    }
    // In no-readings mode, a zero fee on a usable date is replaced by the month's total bill, but
    // only when that total is above 0. The float copy is used only for that test.
    if (modeNoReadings && f.fee == 0 && usable) {
        const float monthFee = float(number(c.MONEY_TOTAL()));
        if (monthFee > 0) f.fee = number(c.MONEY_TOTAL());
    }

    // 3: the period's end part.
    QString end = kNone;
    // The date-based end below replaces this one whenever the date is not the remainder marker and
    // has 6 or at least 8 characters.
    if (modeNoReadings && usable && remand != kNone) end = QStringLiteral("-%1.%2").arg(Y, M);
    if (date != kRemainderDate) {
        if (date.size() == 6) end = QStringLiteral("-%1.%2").arg(chars(date, 1, 4), chars(date, 5, 2));
        else if (date.size() >= 8) end = QStringLiteral("-%1.%2").arg(chars(date, 5, 2), chars(date, 7, 2));
    }

    // 4: the time of the data.
    f.dataTime = dataTimeOf(c.remand_thedate());

    // 5: the month use is the newest period's consumption.
    f.monthUse = number(c.READ_TOTAL());
    // "%f" gives six decimals, so 123.5 shows as "123.500000". Zero or negative use shows "-".
    f.monthUseText = f.monthUse > 0 ? QString::asprintf("%f", f.monthUse) : kNone;
    // With a single row the period is only the end part, for example "-2024.03".
    f.period = rows.size() >= 2 ? periodFrom(rows.at(1).THEDATE(), end) : end;
    return f;
}
