/*
 * Supplies the history chart's fonts and tier badges. badgeFor picks each badge's text and
 * picture, addBadge places them above the point, and CalcLabelSize measures the text wrapped at
 * 310 points.
 */
#include "QXLineChartView.h"
#include <QFontMetricsF>
#include <cmath>
#include "Font.h"
#include "QXUseTier.h"

QXLineChartView::QXLineChartView(const QRectF& frame, QWidget* parent)
    : MonthLineChart(frame, parent, pf::systemFont(12), pf::systemFont(10)) {}

QFont QXLineChartView::aboveLabelFont() const { return pf::systemFont(9); }

QPair<QString, QString> QXLineChartView::badgeFor(int index, double u, int& monthCounter) const {
    if (calcMonthCount) {
        // With calcMonthCount, a counter of 2 or more gives a span badge such as 近3个月 and resets
        // the counter to 1. Otherwise the tier of u decides.
        if (monthCounter >= 2) {
            const QString text = QString::asprintf("近%d个月", monthCounter);
            monthCounter = 1;
            return {text, QStringLiteral("dang1.png")};
        }
        return {QXUseTier::text(u), QXUseTier::badgeImage(u)};
    }
    // An index past xDangLabels gets empty text on dang1.png. 二档 and 三档 pick their own pictures,
    // and a 近 label takes u's tier picture.
    const QString text = index < xDangLabels.size() ? xDangLabels.at(index) : QString();
    QString image = QStringLiteral("dang1.png");
    if (text == QStringLiteral("二档"))
        image = QStringLiteral("dang2.png");
    else if (text == QStringLiteral("三档"))
        image = QStringLiteral("dang3.png");
    else if (text.size() >= 2 && text.startsWith(QStringLiteral("近")))
        image = QXUseTier::badgeImage(u);
    return {text, image};
}

// The text drawn over its picture, stretched to the text's width.
void QXLineChartView::addBadge(int index, double m, double u, int yb, int& monthCounter) {
    const auto [text, image] = badgeFor(index, u, monthCounter);
    const QSizeF size = CalcLabelSize(text, 9);
    // The picture is 8 points wider than the text and 22 high, with its top 36 above yb. The text
    // sits 3 lower.
    addBadgeItem({QRectF(m - size.width() / 2 - 4, yb - 36, size.width() + 8, 22), image,
                  QRectF(m - size.width() / 2, yb - 33, size.width(), size.height()), text});
}

QSizeF QXLineChartView::CalcLabelSize(const QString& text, double fontSize) {
    const QFontMetricsF metrics(pf::systemFont(fontSize));
    const QRectF box = metrics.boundingRect(QRectF(0, 0, 310, 2000), Qt::TextWordWrap, text);
    return QSizeF(std::ceil(box.width()), std::ceil(box.height()));
}
