/*
 * Parses hexadecimal colour text into a QColor. The digit count picks the layout, and each
 * component is scaled to 0..1.
 */
#include "Color.h"

namespace pf {

double Color::colorComponentFrom(const QString& text, unsigned start, unsigned length) {
    const QString part = text.mid(int(start), int(length));
    // A one-digit component is doubled, so "A" reads as "AA" = 170, which is about 0.667.
    const QString full = length == 2 ? part : part + part;
    unsigned value = 0;
    for (QChar c : full) {
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0) break; // a text that does not start with a hex digit reads as 0
        value = value * 16 + unsigned(digit);
    }
    // For example, "FF" = 255 gives 1.0, and "80" = 128 gives about 0.502.
    return double(value) / 255.0;
}

QColor Color::colorWithHexString(const QString& text) {
    // Upper-casing here and in colorComponentFrom lets lower-case digits match the digit table.
    const QString hex = QString(text).remove(QLatin1Char('#')).toUpper();
    double a = 1, r = 0, g = 0, b = 0;
    switch (hex.size()) {
    case 3:
        r = colorComponentFrom(hex, 0, 1); g = colorComponentFrom(hex, 1, 1); b = colorComponentFrom(hex, 2, 1);
        break;
    // In the four-digit form alpha comes first, so "8F00" is half-opaque red.
    case 4:
        a = colorComponentFrom(hex, 0, 1); r = colorComponentFrom(hex, 1, 1);
        g = colorComponentFrom(hex, 2, 1); b = colorComponentFrom(hex, 3, 1);
        break;
    case 6:
        r = colorComponentFrom(hex, 0, 2); g = colorComponentFrom(hex, 2, 2); b = colorComponentFrom(hex, 4, 2);
        break;
    case 8:
        a = colorComponentFrom(hex, 0, 2); r = colorComponentFrom(hex, 2, 2);
        g = colorComponentFrom(hex, 4, 2); b = colorComponentFrom(hex, 6, 2);
        break;
    default:
        return QColor();
    }
    // Alpha stays 1 unless a four- or eight-digit form supplied it.
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

} // namespace pf
