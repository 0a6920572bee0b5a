/*
 * Rounds a decimal text to two places purely on its digits. It joins the whole and fraction
 * digits, moves the point by any exponent and pads with zeros. It then keeps two places and
 * carries up when the next digit is 5 or more.
 */
#include "DecimalText.h"
#include <QRegularExpression>

namespace {
// Adds one to a run of decimal digits ("199" -> "200", "99" -> "100").
QString increment(QString digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}
} // namespace

QString DecimalText::twoPlaces(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d{1,4}))?$"));
    const auto m = number.match(text.trimmed());
    // A text that does not match, or has no digits at all, as in "." or "-", gives 0.00.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) return QStringLiteral("0.00");
    // All digits, and where the point stands among them once the exponent is applied.
    QString digits = m.captured(2) + m.captured(3);
    qsizetype point = m.captured(2).size() + m.captured(4).toInt();
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    if (digits.size() < point + 3) digits.append(QString(point + 3 - digits.size(), QLatin1Char('0')));
    QString kept = digits.left(point + 2); // whole part and two places
    // E.g. "1.995": digits 1995, point 1, kept 199; the next digit is 5, so 200 and the result
    // 2.00. For "5e-3": point -2, digits become 005, kept 00, the carry gives 01, and the result
    // is 0.01.
    if (digits.at(point + 2) >= QLatin1Char('5')) kept = increment(kept);
    QString whole = kept.left(kept.size() - 2);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    if (whole.isEmpty()) whole = QStringLiteral("0");
    const QString result = whole + QLatin1Char('.') + kept.right(2);
    const bool zero = !result.contains(QRegularExpression(QStringLiteral("[1-9]")));
    // A minus is kept only on a nonzero result, so "-0.001" shows 0.00.
    return (m.captured(1) == QLatin1String("-") && !zero ? QStringLiteral("-") : QString()) + result;
}
