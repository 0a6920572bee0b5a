/*
 * Stateless helpers: an OpenSSL MD5 digest, an alert, date reformatting through one shared parse,
 * a maximum and a password pattern check.
 */
#include "QXTool.h"
#include <QDateTime>
#include <QRegularExpression>
#include <openssl/evp.h>
#include "AlertView.h"

QString QXTool::getMD5FromString(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // If the digest fails, the result is a null QString rather than hex digits.
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &length, EVP_md5(), nullptr) != 1) return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex());
}

void QXTool::FailAlertView(const QString& message) { pf::AlertView::show("信息提示", message, {"确定"}); }

QString QXTool::reformat(const QString& text, const QString& pattern) {
    // Hours are read and written on the 24-hour clock, so 13:05 stays 13:05.
    const QDateTime parsed = QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss");
    // Text that does not match the layout exactly, such as one missing its seconds, gives an
    // invalid date and so an empty result.
    return parsed.isValid() ? parsed.toString(pattern) : QString();
}

QString QXTool::toolDateFormatterWithISODateString(const QString& text) { return reformat(text, "yyyy.MM.dd/HH:mm"); }
QString QXTool::dateToDayWithISODateString(const QString& text) { return reformat(text, "dd日"); }
QString QXTool::dateToYearWithISODateString(const QString& text) { return reformat(text, "yyyy.MM.dd"); }
QString QXTool::dateToMonthWithISODateString(const QString& text) { return reformat(text, "MM月"); }

double QXTool::getMaxNumber(const QVariantList& numbers) {
    if (numbers.isEmpty()) return 0;
    // Starting from the first element rather than a fixed floor keeps an all-negative list
    // correct; non-numeric entries convert to 0.
    float best = numbers.first().toFloat();
    for (const QVariant& n : numbers) best = std::max(best, n.toFloat());
    return double(best);
}

bool QXTool::toolValidatePassword(const QString& text) {
    // Each alternative uses two lookaheads to require two of the three kinds, and the final class
    // limits the characters and length: "abc123" passes, "abcdef" fails.
    static const QRegularExpression rule(QRegularExpression::anchoredPattern(
        R"(((?=.*\d)(?=.*[a-zA-Z])|(?=.*\d)(?=.*[_@#!])|(?=.*[_@#!])(?=.*[a-zA-Z]))[\da-zA-Z_@#!]{6,16})"));
    return rule.match(text).hasMatch();
}
