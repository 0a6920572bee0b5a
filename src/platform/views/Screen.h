#pragma once
#include <QRectF>
#include <QSizeF>

namespace pf {

// The phone's main screen, in points (1 point = 1 device-independent pixel). It is
// never the desktop monitor: pages lay themselves out from these bounds.
class Screen {
public:
    static constexpr double kDefaultWidth = 320;
    static constexpr double kDefaultHeight = 568;
    static constexpr double kSmallHeight = 480;

    static QRectF bounds();
    static QSizeF size();
    static double width();
    static double height();
    // Picks the screen size; windows made afterwards take it.
    static void setSize(const QSizeF& size);
    static void setSize(double width, double height) { setSize(QSizeF(width, height)); }
    static void resetSize();
    // Lower than 568 points: the small-screen layouts.
    static bool isSmall() { return height() < kDefaultHeight; }
    // Pixels per point of the phone's artwork ("@2x" images).
    static double scale() { return 2.0; }
};

} // namespace pf
