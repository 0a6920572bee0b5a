/*
 * Derives each text, colour and height a power-cut row shows from one entry's key-to-text map.
 * Times are read at fixed character positions, and captions and badges follow from the status and
 * kind codes. The heights build on one another: scopeLabelHeight feeds kindTop, and rowHeight
 * takes the larger of a scope-only estimate and kindTop. Changing the badge blanks or the offsets
 * therefore moves both.
 */
#include "QXNoticeEntry.h"
#include <QFontMetricsF>
#include <cmath>
#include "Font.h"

namespace {
QString text(const QXTextMap& e, const char* key) { return e.value(QString::fromLatin1(key)); }
// Month-day hours:minutes of a "yyyy-MM-dd hh:mm..." time.
QString monthDayTime(const QString& time) { return time.mid(5, 11); }
} // namespace

QString QXNoticeEntry::startDate(const QXTextMap& e) { return text(e, "starttime").left(10); }

bool QXNoticeEntry::hasReportButton(const QXTextMap& e) {
    return status(e) == QLatin1String("04") && opensReport(e);
}

bool QXNoticeEntry::opensReport(const QXTextMap& e) { return text(e, "annid").size() >= 2; }

// Takes characters 5 to 15 of each time, dropping the "yyyy-" prefix and any seconds.
QString QXNoticeEntry::timeSpan(const QXTextMap& e) {
    return QStringLiteral("%1~%2").arg(monthDayTime(text(e, "starttime")), monthDayTime(text(e, "overtime")));
}

// A present but unlisted status, the empty one included, falls through to the expected-restore
// caption; only an absent status gives no caption.
QString QXNoticeEntry::secondCaption(const QXTextMap& e) {
    if (!hasStatus(e)) return {};
    const QString s = status(e);
    if (s == QLatin1String("02")) return QStringLiteral("预计停电时间：");
    if (s == QLatin1String("06")) return QStringLiteral("停电取消时间：");
    if (s == QLatin1String("99")) return QStringLiteral("恢复时间：");
    return QStringLiteral("预计恢复时间：");
}

QString QXNoticeEntry::secondTime(const QXTextMap& e) {
    const QString t = text(e, "expect_time");
    if (t.size() < 13) return {};
    // Reads expect_time as a compact digit string: characters 4–5 month, 6–7 day, 8–9 hour, 10–11
    // minute.
    return QStringLiteral("%1-%2 %3:%4").arg(t.mid(4, 2), t.mid(6, 2), t.mid(8, 2), t.mid(10, 2));
}

QString QXNoticeEntry::badge(const QXTextMap& e) {
    if (!hasStatus(e)) return {};
    const QString s = status(e);
    if (s == QLatin1String("02")) return QStringLiteral("【停电延期】");
    if (s == QLatin1String("03")) return QStringLiteral("【延时送电】");
    if (s == QLatin1String("05")) return QStringLiteral("【部分恢复】");
    if (s == QLatin1String("99")) return QStringLiteral("【已复电】");
    return {};
}

QColor QXNoticeEntry::badgeColor(const QXTextMap& e) {
    // Green only for status "99"; every other status, including those without a badge, gets red.
    return status(e) == QLatin1String("99") ? QColor(0x00, 0xCC, 0x66) : QColor(0xCC, 0x33, 0x33);
}

QString QXNoticeEntry::scopeText(const QXTextMap& e) {
    const QString scope = text(e, "scope");
    if (badge(e).isEmpty()) return scope; // the blanks make room for the badge
    // 18 blanks for status "99" and 20 for "02", "03" and "05". So a "03" scope "North" becomes 20
    // spaces followed by "North".
    return QString(status(e) == QLatin1String("99") ? 18 : 20, QLatin1Char(' ')) + scope;
}

// Any other code, an absent metatypeid included, reads as the catch-all kind.
QString QXNoticeEntry::kindText(const QXTextMap& e) {
    const QString k = text(e, "metatypeid");
    if (k == QLatin1String("01")) return QStringLiteral("计划停电");
    if (k == QLatin1String("02")) return QStringLiteral("故障停电");
    if (k == QLatin1String("06")) return QStringLiteral("错峰停电");
    if (k == QLatin1String("07")) return QStringLiteral("临时停电");
    return QStringLiteral("其它");
}

double QXNoticeEntry::textHeight(const QString& text, double width, double limit) {
    // An empty text takes no height, so an empty scope adds nothing.
    if (text.isEmpty()) return 0;
    const QFontMetricsF metrics(pf::systemFont(kScopeFontPoints));
    const QRectF r = metrics.boundingRect(QRectF(0, 0, width, limit), Qt::TextWordWrap, text);
    // Rounds up to whole points, then caps at limit, since boundingRect may report more than the
    // given rectangle's height.
    return std::min(limit, std::ceil(r.height()));
}

double QXNoticeEntry::scopeLabelHeight(const QXTextMap& e, double width) {
    // Leaves 62 points of the row width out of the label's width. A badged scope may grow to
    // kScopeLimitRow, a plain one only to kScopeLimitPlain.
    return textHeight(scopeText(e), width - 62, badge(e).isEmpty() ? kScopeLimitPlain : kScopeLimitRow);
}

double QXNoticeEntry::kindTop(const QXTextMap& e, double width) {
    // Adds 3 points under the scope label and floors the sum. With a status, top 49 and a 36-point
    // label give 88.
    return std::floor(captionTop(e) + scopeLabelHeight(e, width) + 3);
}

double QXNoticeEntry::rowHeight(const QXTextMap& e, double width) {
    // The scope alone, plus the fixed lines; never shorter than what the row shows,
    // so the kind line stays inside the row when the badge's blanks add a line.
    const double scopeAlone = textHeight(text(e, "scope"), width - 62, kScopeLimitRow);
    const double fixed = scopeAlone + (hasStatus(e) ? 74 : 52);
    const double shown = kindTop(e, width) + 20 + (hasStatus(e) ? 2 : 3);
    // Worked case without a status: scope 18 gives fixed 70, and kindTop floor(26+18+3)=47 gives
    // shown 70, so plain rows agree. The badge's blanks make shown the larger.
    return std::max(fixed, shown);
}
