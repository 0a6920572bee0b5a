/*
 * Parses by hand, capping the 64-bit accumulator so no digit string can overflow.
 */
#include "QXIntValue.h"
#include <limits>

int QXIntValue::of(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    // One past INT_MAX, so "-2147483648" reaches INT_MIN while "+2147483648" clamps to 2147483647.
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(limit, value * 10 + (text[i].unicode() - u'0'));
    if (negative) return int(-value);
    return int(std::min<qint64>(value, std::numeric_limits<int>::max()));
}
