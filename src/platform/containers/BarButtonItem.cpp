#include "BarButtonItem.h"
#include "Button.h"
#include "Font.h"
#include "ViewFrame.h"

namespace pf {

namespace {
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
    const QSizeF s = image.isNull() ? QSizeF(30, 30) : image.deviceIndependentSize();
    setFrame(button, QRectF(QPointF(0, 0), s.expandedTo(QSizeF(30, 30))));
    button->onTouchUpInside(this, std::move(action));
    view_ = button;
}

BarButtonItem::~BarButtonItem() { delete view_.data(); }

BarButtonItem::Appearance BarButtonItem::appearance() { return look(); }
void BarButtonItem::setAppearance(const Appearance& appearance) { look() = appearance; }
void BarButtonItem::resetAppearance() { look() = Appearance{QColor(), systemFont(17), false}; }

} // namespace pf
