#pragma once
#include <QString>

// The price tier of a month's use in kWh: 180 kWh and 280 kWh count as the higher tier;
// a use that is no number counts as the first. The history chart's badges and the history
// panel's month columns name it alike.
class QXUseTier {
public:
    static int level(double use) { return use >= 280 ? 3 : use >= 180 ? 2 : 1; }
    static QString text(double use) {
        static const QString names[] = {QStringLiteral("一档"), QStringLiteral("二档"), QStringLiteral("三档")};
        return names[level(use) - 1];
    }
    static QString badgeImage(double use) { return QStringLiteral("dang%1.png").arg(level(use)); }
};
