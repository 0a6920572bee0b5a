#pragma once
#include <QFont>
#include <QPixmap>

namespace pf {

// The look every navigation bar takes unless it sets its own: background image (for the
// default bar metrics), title font and the shadow line under the bar (an empty image:
// no line). Containers read it when they build their bars.
class NavigationBarAppearance {
public:
    static QPixmap backgroundImage();
    static void setBackgroundImage(const QPixmap& image);
    static QFont titleFont();
    static void setTitleFont(const QFont& font);
    static QPixmap shadowImage();
    static void setShadowImage(const QPixmap& image);
    // The bar draws its hairline unless an empty shadow image was set.
    static bool showsShadowLine();
    static void reset();
};

} // namespace pf
