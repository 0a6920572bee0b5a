/*
 * Makes a button sized to the named image's device-independent size and sets the highlighted image
 * only when a name is given. It wires the action with target as context and wraps the button in a
 * bar-button item made with target.
 */
#include "CustomItem.h"
#include "BarButtonItem.h"
#include "Button.h"
#include "Image.h"

pf::BarButtonItem* CustomItem::itemWithIcon(const QString& icon, const QString& highlightedIcon, QObject* target,
                                            std::function<void()> action) {
    const QPixmap normal = pf::Image::named(icon);
    auto* button = new pf::Button(QRectF(QPointF(0, 0), normal.deviceIndependentSize()));
    button->setBackgroundImage(normal);
    if (!highlightedIcon.isEmpty()) button->setBackgroundImage(pf::Image::named(highlightedIcon), pf::Button::Highlighted);
    button->onTouchUpInside(target, std::move(action));
    return new pf::BarButtonItem(button, target);
}
