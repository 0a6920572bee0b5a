#pragma once
#include <QColor>
#include <QString>
#include "QXBusiXmlBody.h"

// What a row of the power-cut page shows of one notice entry (a record of the notice
// replies, read by key; absent keys stay absent). Times shorter than the service's
// forms give shorter or empty texts, never a failure.
class QXNoticeEntry {
public:
    static constexpr double kScopeFontPoints = 13;
    static constexpr double kScopeLimitPlain = 1000;  // the label's height limit without a badge
    static constexpr double kScopeLimitRow = 5000;    // the row height's limit

    static QString poweroffId(const QXTextMap& e) { return e.value(QStringLiteral("poweroff_id")); }
    // The date ("yyyy-MM-dd") of the start: its first 10 characters.
    static QString startDate(const QXTextMap& e);
    // An entry with notice_status (the empty text counts) has a status.
    static bool hasStatus(const QXTextMap& e) { return e.contains(QStringLiteral("notice_status")); }
    static QString status(const QXTextMap& e) { return e.value(QStringLiteral("notice_status")); }
    // Only status "04" with an annid of at least 2 characters has an on-site report.
    static bool hasReportButton(const QXTextMap& e);
    // Rows open the report page when annid has at least 2 characters.
    static bool opensReport(const QXTextMap& e);

    // "MM-dd hh:mm~MM-dd hh:mm" of starttime and overtime.
    static QString timeSpan(const QXTextMap& e);
    // The caption of the second time; empty without a status.
    static QString secondCaption(const QXTextMap& e);
    // "MM-dd hh:mm" of expect_time when it has at least 13 characters, else empty.
    static QString secondTime(const QXTextMap& e);
    // The badge of statuses "02", "03", "05" and "99"; empty for the others.
    static QString badge(const QXTextMap& e);
    static QColor badgeColor(const QXTextMap& e);
    // The scope, behind blanks that leave room for the badge.
    static QString scopeText(const QXTextMap& e);
    static QString kindText(const QXTextMap& e);

    // Rows are laid out for a screen `width` points wide.
    static double scopeLabelHeight(const QXTextMap& e, double width);
    static double captionTop(const QXTextMap& e) { return hasStatus(e) ? 49 : 26; }
    static double kindTop(const QXTextMap& e, double width);
    static double rowHeight(const QXTextMap& e, double width);
    // The height of a text in the 13-point system font wrapped at `width`, at most `limit`.
    static double textHeight(const QString& text, double width, double limit);
};
