#pragma once
#include <QColor>
#include <QString>

// The skin colours of the home page's gauges: "green", and "blue" for any other name.
// The owner hands the gauges the current skin's name (they live below the session).
class QXGaugeSkin {
public:
    static bool isGreen(const QString& skin) { return skin == QLatin1String("green"); }
    static QColor captionColor(const QString& skin) {
        return isGreen(skin) ? QColor(193, 233, 179) : QColor(210, 230, 243);
    }
    static QColor hubRingColor(const QString& skin) { return isGreen(skin) ? QColor(51, 153, 51) : QColor(7, 89, 161); }
};
