/*
 * Password-shape checks for the login form: each pattern is anchored to the whole text and
 * compiled once into a function-local static, and whole() reports only whether it matched.
 */
#include "QBVaildateCheck.h"
#include <QRegularExpression>

namespace {
bool whole(const QRegularExpression& pattern, const QString& text) { return pattern.match(text).hasMatch(); }
}

bool QBVaildateCheck::checkLoginPswAllNumber(const QString& text) {
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{6,12}")));
    return whole(re, text);
}

bool QBVaildateCheck::checkLoginPswAllAlphabet(const QString& text) {
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z]{6,12}")));
    return whole(re, text);
}

bool QBVaildateCheck::checkLoginPswVaildate(const QString& text) {
    // The two lookaheads reject texts of only digits or only letters, so "abc123" passes while
    // "123456" and "abcdef" fail.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("(?![0-9]+$)(?![a-zA-Z]+$)[0-9A-Za-z]{6,12}")));
    return whole(re, text);
}
