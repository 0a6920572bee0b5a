#pragma once
#include <QColor>
#include <QString>
#include <optional>

// The value of a parsed colour text: red, green and blue 0 to 255 and the opacity the caller
// gave (it goes with QFColor, whose parser makes it).
struct Color {
    int WVXKR = 0;
    int WVXKG = 0;
    int WVXKB = 0;
    float WVXKalpha = 1;
};

// The wallet's colour operations: hexadecimal colour texts and its named colours.
class QFColor {
public:
    // "#RRGGBB", "0xRRGGBB" or "RRGGBB", any case, blanks and line breaks around it;
    // nothing for any other text (three digits, stray characters).
    static std::optional<Color> WVXKRGBWithHexString(const QString& text, double alpha);
    // The colour of such a text; transparent black when it is not one.
    static QColor WVXKcolorWithHexString(const QString& text, double alpha);

    static QColor WVXKborderGrayColor() { return QColor(228, 228, 228); }
    static QColor WVXKMainViewbackGroundColor() { return QColor(239, 239, 239); }
    static QColor WVXKlowGrayColor() { return QColor(149, 149, 149); }
    static QColor WVXKyDeepBlueColor() { return QColor(0, 140, 206); }
    static QColor WVXKyYbOrangeColor() { return QColor(224, 77, 62); }
    static QColor WVXKyDeepGrayColor() { return QColor(181, 181, 181); }
    static QColor WVXKyDarkBlackColor() { return QColor(74, 74, 74); }
    static QColor WVXKyFontGrayColor() { return QColor(90, 90, 90); }
};
