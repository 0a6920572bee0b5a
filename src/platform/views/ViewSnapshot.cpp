#include "ViewSnapshot.h"
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace pf {

QImage snapshot(QWidget* view, double scale) {
    if (!view || view->width() <= 0 || view->height() <= 0 || scale <= 0) return {};
    QImage image(int(std::ceil(view->width() * scale)), int(std::ceil(view->height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    view->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

} // namespace pf
