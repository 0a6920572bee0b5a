/*
 * Draws the call-out bubble and holds the outlet cell in an inset content view. The constructor
 * sizes the view to 260 by 100 and lifts it with a centre offset. setBusInfoView reparents a cell
 * into the content view and stretches it to fill. paintEvent traces the getDrawPath outline twice:
 * once as a faint shadow, then as the white outlined bubble.
 */
#include "CallOutAnnotationView.h"
#include <QPainter>
#include "BusPointCell.h"
#include "ViewFrame.h"

namespace {
constexpr double kArrow = 6, kRadius = 6;
}

CallOutAnnotationView::CallOutAnnotationView(std::shared_ptr<qxmap::MapAnnotation> annotation,
                                             const QString& reuseIdentifier, QWidget* parent)
    : qxmap::MapAnnotationView(std::move(annotation), reuseIdentifier, parent) {
    setCanShowCallout(false);
    setCenterOffset({-3, -70});
    pf::setFrame(this, 0, 0, 260, 100);
    contentView_ = new pf::View(QRectF(5, 5, 260 - 15, 100 - 15), this);
    contentView_->setObjectName(QStringLiteral("contentView"));
}

void CallOutAnnotationView::setBusInfoView(BusPointCell* cell) {
    busInfoView_ = cell;
    cell->setParent(contentView_);
    pf::setFrame(cell, QRectF(QPointF(0, 0), pf::size(contentView_)));
    cell->show();
}

QPainterPath CallOutAnnotationView::getDrawPath(const QRectF& r) {
    // b is the bubble's bottom edge, kArrow above the rect's bottom, so the arrow tip lands
    // exactly on r.bottom(). For example, the painted rect's bottom is 99, so b is 93 and the tip
    // sits at 99.
    const double b = r.bottom() - kArrow, mid = r.center().x();
    QPainterPath path;
    path.moveTo(mid + kArrow, b);
    path.lineTo(mid, b + kArrow);
    path.lineTo(mid - kArrow, b);
    path.lineTo(r.left() + kRadius, b);
    path.arcTo(QRectF(r.left(), b - 2 * kRadius, 2 * kRadius, 2 * kRadius), 270, -90);
    path.lineTo(r.left(), r.top() + kRadius);
    path.arcTo(QRectF(r.left(), r.top(), 2 * kRadius, 2 * kRadius), 180, -90);
    path.lineTo(r.right() - kRadius, r.top());
    path.arcTo(QRectF(r.right() - 2 * kRadius, r.top(), 2 * kRadius, 2 * kRadius), 90, -90);
    path.lineTo(r.right(), b - kRadius);
    path.arcTo(QRectF(r.right() - 2 * kRadius, b - 2 * kRadius, 2 * kRadius, 2 * kRadius), 0, -90);
    path.closeSubpath();
    return path;
}

void CallOutAnnotationView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = getDrawPath(QRectF(rect()).adjusted(2, 2, -2, -1));
    p.fillPath(path.translated(0, 0.5), QColor(0, 0, 0, 90)); // the shadow around the bubble
    p.setPen(QPen(QColor(0, 0, 0, 60), 2));
    p.setBrush(Qt::white);
    p.drawPath(path);
}
