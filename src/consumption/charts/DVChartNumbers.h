#pragma once
#include <QString>
#include <QVariant>

// The number rules shared by the scrolling line and bar charts.
class DVChartNumbers {
public:
    // The leading number of a text (or a number) as a 32-bit float; 0 when there is none.
    static float floatValue(const QVariant& value);
    // The value with `decimals` places, ties rounded to the even neighbour.
    static QString decimal(float value, int decimals);
    // A point's value label: two places, or a whole number when the two places are zeros.
    static QString pointLabel(float value);
    // True when the text's value has a fractional part.
    static bool isPureFloat(const QString& text);
    // A y-axis label: the value as a whole number, "%" appended when `percent`.
    static QString axisLabel(double value, bool percent);
    // The number of y-axis steps actually used: fewer than one would divide by zero.
    static int elements(int numberOfYAxisElements);
    // Top of a value in a chart area starting at y 20 of height `chartHeight`.
    static double yForValue(double value, double maxValue, double chartHeight);
    static constexpr double kTopMargin = 20;
};
