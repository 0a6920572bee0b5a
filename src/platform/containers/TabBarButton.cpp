/*
 * Shows one tab item as a button. An unset title colour falls back to the standard grey, an unset
 * selected colour to the standard blue, and an unset selected image to the normal image. The icon
 * sits centred 3 points below the top of the content rectangle, and the title fills a strip along
 * its bottom.
 */
#include "TabBarButton.h"
#include "Font.h"

namespace pf {

namespace {
const QColor kStandardTitle(146, 146, 146);
const QColor kStandardSelectedTitle(0, 122, 255);
} // namespace

TabBarButton::TabBarButton(QWidget* parent) : Button(parent) {
    setFont(systemFont(10));
    setImageContentMode(ContentMode::ScaleAspectFit);
}

void TabBarButton::setItem(const TabBarItem& item) {
    setTitle(item.title);
    setTitleColor(item.titleColor.isValid() ? item.titleColor : kStandardTitle, Normal);
    setTitleColor(item.selectedTitleColor.isValid() ? item.selectedTitleColor : kStandardSelectedTitle, Selected);
    setImage(item.image, Normal);
    setImage(item.selectedImage.isNull() ? item.image : item.selectedImage, Selected);
}

QRectF TabBarButton::imageRectForContentRect(const QRectF& r) const {
    // For example, a content rectangle 80 wide starting at x 0 puts the icon at x 25 to 55.
    return QRectF(r.center().x() - kIconSize / 2, r.top() + 3, kIconSize, kIconSize);
}

QRectF TabBarButton::titleRectForContentRect(const QRectF& r) const {
    return QRectF(r.left(), r.bottom() - kTitleHeight - 3, r.width(), kTitleHeight);
}

} // namespace pf
