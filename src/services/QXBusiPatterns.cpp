/*
 * Tells whether a whole text is a fixed-line telephone number, by one compiled pattern.
 */
#include "QXBusiPatterns.h"
#include <QRegularExpression>

bool QXBusiPatterns::isFixedLine(const QString& text) {
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("^(0[0-9]{2,3}\\-)?([2-9][0-9]{6,7})+(\\-[0-9]{1,4})?$")));
    return re.match(text).hasMatch();
}
