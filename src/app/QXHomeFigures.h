#pragma once
#include <QList>
#include <QString>
#include "QXHisMeterRead.h"

// What the home page's gauges show for the chosen customer number, turned from its
// cached history rows (newest first) and its prepay mode. Reads nothing else.
//
// The month use is the consumption of the newest row (READ_TOTAL holds a period's
// consumption, not a meter reading); its period runs from the date of the row after it
// to the newest row's end part.
struct QXHomeFigures {
    double fee = 0;
    QString feeTitle = QStringLiteral("-");
    QString feeMessage = QStringLiteral("-");
    QString feeText;           // the newest row's remaining fee as text (null without rows)
    double monthUse = 0;
    QString monthUseText = QStringLiteral("-");
    QString period = QStringLiteral("-");
    QString dataTime = QStringLiteral("-");

    static QXHomeFigures derive(const QString& prepayMode, const QList<QXHisMeterRead>& rows);
};
