/*
 * Places a tab's image and title inside its content rect, both centred across its width.
 */
#include "MYTabBarButton.h"
#include "Image.h"
#include "View.h"

MYTabBarButton::MYTabBarButton(QWidget* parent) : pf::Button(parent) {}

QRectF MYTabBarButton::imageRectForContentRect(const QRectF& content) const {
    const double W = content.width();
    if (pf::tag(this) == kCentreTag) {
        const QSizeF size = pf::Image::named(QStringLiteral("icon_tabbar_2")).deviceIndependentSize();
        return QRectF(W / 2 - size.width() / 2, -8, size.width(), size.height());
    }
    // On a 75-point tab the image spans x 24.5 to 50.5; the title below it, at y 30, has the same
    // 26-point width.
    return QRectF(W / 2 - 13, 4, 26, 26);
}

QRectF MYTabBarButton::titleRectForContentRect(const QRectF& content) const {
    return QRectF(content.width() / 2 - 13, 30, 26, 19);
}
