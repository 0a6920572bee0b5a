/*
 * Checks typed account input with whole-string tests; the mobile check is delegated to
 * QXMobileNumber.
 */
#include "QXAccountRules.h"
#include <QRegularExpression>
#include "QXMobileNumber.h"

namespace {
bool wholeMatch(const QRegularExpression& re, const QString& text) { return re.match(text).hasMatch(); }
} // namespace

bool QXAccountRules::isMobile(const QString& text) { return QXMobileNumber::isMobile(text); }

bool QXAccountRules::isIdentityNumber(const QString& text) {
    static const QRegularExpression re(QRegularExpression::anchoredPattern(
        QStringLiteral("(\\d{6})(18|19|20)?(\\d{2})([01]\\d)([0123]\\d)(\\d{3})(\\d|X|x)?")));
    // The pattern needs at least 15 characters (6+2+2+2+3) and allows at most 18. anchoredPattern
    // makes match() cover the whole text, so a 15-digit number passes with neither century nor
    // check character.
    return text.size() >= 15 && wholeMatch(re, text);
}

bool QXAccountRules::CheckPassword(const QString& text) {
    bool digit = false, letter = false;
    // Only ASCII ranges count: "abc123" passes, "abcdef" and "123456" fail, and full-width digits
    // are not counted as digits.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        digit = digit || (u >= u'0' && u <= u'9');
        letter = letter || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    }
    return digit && letter;
}
