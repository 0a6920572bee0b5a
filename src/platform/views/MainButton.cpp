/*
 * Places the icon and the title in fixed bands measured from the content rect's top; the rect's
 * height and x origin are ignored. The frame constructor delegates, then sets the frame.
 */
#include "MainButton.h"
#include "ViewFrame.h"

namespace pf {

MainButton::MainButton(QWidget* parent) : Button(parent) {
    setTitleAlignment(Qt::AlignHCenter);
    setImageContentMode(ContentMode::Center);
}

MainButton::MainButton(const QRectF& f, QWidget* parent) : MainButton(parent) { setFrame(this, f); }

QRectF MainButton::imageRectForContentRect(const QRectF& c) const { return QRectF(0, 19, c.width(), 22); }
QRectF MainButton::titleRectForContentRect(const QRectF& c) const { return QRectF(0, 53, c.width(), 20); }

} // namespace pf
