#pragma once
#include <QString>

// Amounts as the service writes them (decimal text), shown with two places by rounding the
// decimal digits themselves half up: "2.675" shows "2.68", "0.125" shows "0.13", "-1.005"
// shows "-1.01". No binary floating point stands between the text and what is shown. A
// text that is no decimal number ("", "abc") shows "0.00".
class DecimalText {
public:
    static QString twoPlaces(const QString& text);
};
