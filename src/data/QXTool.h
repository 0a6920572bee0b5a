#pragma once
#include <QString>
#include <QVariantList>

// Small shared tools: digests for request signatures, the standard information alert,
// date texts for display and the enterprise password rule.
class QXTool {
public:
    // MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    static QString getMD5FromString(const QString& text);
    // Alert titled "信息提示" with the message and the one button "确定".
    static void FailAlertView(const QString& message);
    // What a customer is told when an action of theirs got no usable answer (empty reply,
    // unreadable reply, server error, no answer before the time-out) and the page has no
    // failure text of its own. One wording for the whole application.
    static constexpr const char* kNetworkFailureText = "网络连接失败，请稍后再试";

    // A date text "yyyy-MM-dd HH:mm:ss" (hours 00-23) reformatted; empty when it does not parse.
    static QString toolDateFormatterWithISODateString(const QString& text); // "yyyy.MM.dd/HH:mm"
    static QString dateToDayWithISODateString(const QString& text);         // "dd日"
    static QString dateToYearWithISODateString(const QString& text);        // "yyyy.MM.dd"
    static QString dateToMonthWithISODateString(const QString& text);       // "MM月"

    // The largest of numbers or numeric texts, compared in single precision; 0 for an empty list.
    static double getMaxNumber(const QVariantList& numbers);
    // 6 to 16 characters of digits, ASCII letters and "_@#!", with at least two of these kinds.
    static bool toolValidatePassword(const QString& text);

private:
    static QString reformat(const QString& text, const QString& pattern);
};
