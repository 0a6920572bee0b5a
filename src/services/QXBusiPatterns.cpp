#include "QXBusiPatterns.h"
#include <QRegularExpression>

namespace {
bool wholeMatch(const char* pattern, const QString& text) {
    const QRegularExpression re(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)));
    return re.match(text).hasMatch();
}
} // namespace

bool QXBusiPatterns::isMobile(const QString& text) { return wholeMatch("^[1][3-8]\\d{9}$", text); }

bool QXBusiPatterns::isFixedLine(const QString& text) {
    return wholeMatch("^(0[0-9]{2,3}\\-)?([2-9][0-9]{6,7})+(\\-[0-9]{1,4})?$", text);
}

bool QXBusiPatterns::isIdentityNumber(const QString& text) {
    return wholeMatch("^(\\d{6})(18|19|20)?(\\d{2})([01]\\d)([0123]\\d)(\\d{3})(\\d|X|x)?$", text);
}
