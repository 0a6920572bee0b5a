#include "QXMobileNumber.h"
#include <QRegularExpression>

QString QXMobileNumber::account(const QString& typed) {
    // A null text stays null: "never stored" is not "stored empty".
    if (typed.isNull()) return typed;
    return QString(typed).remove(QLatin1Char(' '));
}

// The whole text must match (a trailing line break does not pass). Without the Unicode
// option \d matches the ASCII digits only, so other scripts' digits never pass.
bool QXMobileNumber::isMobile(const QString& text) {
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[1][3-8]\\d{9}")));
    return re.match(text).hasMatch();
}
