/*
 * Gives MonthLineChart the panel kind's fonts, column places and tier pictures. The base drawing
 * pass calls columnX and addBadge, and each badge goes in as a pass view so the next pass removes
 * it.
 */
#include "PCLineChartView.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "ViewFrame.h"

namespace {
QFont panelFont(double points) {
    QFont font = pf::systemFont(points);
    // The panel family is tried first, and the system font's own family stays as the fallback.
    font.setFamilies({QString::fromLatin1(PCLineChartView::kFontFamily), font.family()});
    return font;
}
} // namespace

PCLineChartView::PCLineChartView(const QRectF& frame, QWidget* parent)
    : MonthLineChart(frame, parent, panelFont(11), panelFont(10)) {}

double PCLineChartView::columnX(int index) const {
    const int columns = int(xLabels.size());
    // A single column has no spacing: it stands at the left.
    return columns > 1 ? 20 + index * (pf::width(this) - 40) / (columns - 1) : 20;
}

QString PCLineChartView::dotImageFor(int value) {
    if (value < 180) return QStringLiteral("white_point.png");
    return value < 280 ? QStringLiteral("yellow_point.png") : QStringLiteral("red_point.png");
}

QString PCLineChartView::badgeImageFor(double value) {
    if (value < 180) return QStringLiteral("info_ladder1.png");
    return value < 280 ? QStringLiteral("info_ladder2.png") : QStringLiteral("info_ladder3.png");
}

void PCLineChartView::addBadge(int, double m, double u, int yb, int&) {
    auto* badge = new pf::ImageView(QRectF(m - 10, yb - 36, 26, 22), this);
    badge->setObjectName(QStringLiteral("tierBadge"));
    badge->setImage(pf::Image::named(badgeImageFor(u)));
    addPassView(badge);
}
