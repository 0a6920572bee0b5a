#include "DVChartNumbers.h"
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>

float DVChartNumbers::floatValue(const QVariant& value) {
    if (value.typeId() != QMetaType::QString && value.canConvert<double>()) return value.toFloat();
    // Like a text's float value: leading blanks, then the longest number at the start.
    static const QRegularExpression number(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))");
    const QRegularExpressionMatch match = number.match(value.toString());
    return match.hasMatch() ? match.captured(1).toFloat() : 0.0f;
}

QString DVChartNumbers::decimal(float value, int decimals) {
    // A float times 10^2 is exact in a double, so the tie test below is exact too.
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::nearbyint(double(value) * scale) / scale; // to nearest, ties to even
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', decimals);
}

bool DVChartNumbers::isPureFloat(const QString& text) {
    const float v = floatValue(text);
    return v - std::trunc(v) != 0;
}

QString DVChartNumbers::pointLabel(float value) {
    const QString text = decimal(value, 2);
    return isPureFloat(text) ? text : axisLabel(floatValue(text), false);
}

QString DVChartNumbers::axisLabel(double value, bool percent) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, percent ? "%.0f%%" : "%.0f", value);
    return QString::fromLatin1(buffer);
}

int DVChartNumbers::elements(int numberOfYAxisElements) { return std::max(1, numberOfYAxisElements); }

double DVChartNumbers::yForValue(double value, double maxValue, double chartHeight) {
    if (maxValue * chartHeight == 0) return kTopMargin + chartHeight;
    return kTopMargin + chartHeight * (1 - value / maxValue);
}
