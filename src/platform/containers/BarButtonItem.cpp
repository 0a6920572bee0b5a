/*
 * Builds navigation-bar items that wrap a custom view or an image button, and draws the bars' back
 * chevron. The application-wide appearance lives in a function-local static that makeBackButton
 * reads for its font. Each item deletes its view when the item is destroyed.
 */
#include "BarButtonItem.h"
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include "Button.h"
#include "Font.h"
#include "ViewFrame.h"

namespace pf {

namespace {
// Defaults: an invalid colour, the system font at 17, and back titles shown.
BarButtonItem::Appearance& look() {
    static BarButtonItem::Appearance a{QColor(), systemFont(17), false};
    return a;
}
} // namespace

BarButtonItem::BarButtonItem(QWidget* customView, QObject* parent) : QObject(parent), view_(customView) {}

BarButtonItem::BarButtonItem(const QPixmap& image, std::function<void()> action, QObject* parent)
    : QObject(parent) {
    auto* button = new Button;
    button->setImage(image);
    button->setImageContentMode(ContentMode::Center);
    // A null image gets 30 x 30, and expandedTo keeps each side at least 30, so a 20 x 40 image
    // gives a 30 x 40 button.
    const QSizeF s = image.isNull() ? QSizeF(30, 30) : image.deviceIndependentSize();
    setFrame(button, QRectF(QPointF(0, 0), s.expandedTo(QSizeF(30, 30))));
    button->onTouchUpInside(this, std::move(action));
    view_ = button;
}

// view_ is a QPointer, so a view already deleted elsewhere yields a delete of null.
BarButtonItem::~BarButtonItem() { delete view_.data(); }

QPixmap BarButtonItem::backChevron(const QFont& font, const QColor& colour) {
    // Example: a cap height of 12 gives h = 17.4, stroke = max(1.5, 2.175) = 2.175, and size
    // 12.615 x 19.575.
    const double h = std::max(10.0, QFontMetricsF(font).capHeight() * 1.45);
    const double stroke = std::max(1.5, h / 8);
    const QSizeF size(h * 0.6 + stroke, h + stroke);
    constexpr double kScale = 2;
    // The pixel size is doubled and the device pixel ratio set to 2, so the logical size stays
    // `size`.
    QPixmap image((size * kScale).toSize());
    image.setDevicePixelRatio(kScale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The points are inset by half the stroke so the round caps are not clipped at the image edge.
    const double m = stroke / 2;
    // Drawn from top right to the middle of the left edge and on to bottom right.
    p.drawPolyline(QPolygonF{QPointF(m + h * 0.6, m), QPointF(m, m + h / 2), QPointF(m + h * 0.6, m + h)});
    return image;
}

Button* BarButtonItem::makeBackButton(const QColor& colour, double inset) {
    auto* button = new Button;
    button->setImage(backChevron(appearance().titleFont, colour));
    button->setContentHorizontalAlignment(Qt::AlignLeft);
    button->setContentEdgeInsets(QMarginsF(inset, 0, 0, 0));
    setFrame(button, QRectF(0, 0, kTouchSide, kTouchSide));
    return button;
}

BarButtonItem* BarButtonItem::backItem(const QColor& colour, std::function<void()> action, QObject* parent) {
    Button* button = makeBackButton(colour);
    auto* item = new BarButtonItem(button, parent);
    button->onTouchUpInside(item, std::move(action));
    return item;
}

BarButtonItem::Appearance BarButtonItem::appearance() { return look(); }
void BarButtonItem::setAppearance(const Appearance& appearance) { look() = appearance; }
void BarButtonItem::resetAppearance() { look() = Appearance{QColor(), systemFont(17), false}; }

} // namespace pf
