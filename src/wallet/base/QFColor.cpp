/*
 * Turns hexadecimal colour texts into a Color value or a QColor; the QColor form is built on the
 * parser's optional result.
 */
#include "QFColor.h"

std::optional<Color> QFColor::WVXKRGBWithHexString(const QString& text, double alpha) {
    QString s = text.trimmed().toUpper();
    // Under six characters fails before any prefix is stripped; after "0X" and then "#" are
    // removed, exactly six must remain, so "FFFFFFF" fails.
    if (s.size() < 6) return std::nullopt;
    if (s.startsWith(QLatin1String("0X"))) s = s.mid(2);
    if (s.startsWith('#')) s = s.mid(1);
    if (s.size() != 6) return std::nullopt;
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // Each pair gives one channel: "E04D3E" reads as 224, 77 and 62.
        parts[i] = s.mid(i * 2, 2).toInt(&ok, 16);
        if (!ok) return std::nullopt; // not hexadecimal: not a colour
    }
    return Color{parts[0], parts[1], parts[2], float(alpha)};
}

QColor QFColor::WVXKcolorWithHexString(const QString& text, double alpha) {
    const auto c = WVXKRGBWithHexString(text, alpha);
    if (!c) return QColor::fromRgbF(0, 0, 0, 0);
    return QColor::fromRgbF(float(c->WVXKR) / 255.0f, float(c->WVXKG) / 255.0f, float(c->WVXKB) / 255.0f,
                            c->WVXKalpha);
}
