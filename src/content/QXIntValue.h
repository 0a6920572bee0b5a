#pragma once
#include <QStringView>

// The integer a text starts with, read the way the services' numeric texts are read:
// leading blanks, an optional sign, then decimal digits; 0 when there are none.
// Values beyond the 32-bit range are clamped to it.
class QXIntValue {
public:
    static int of(QStringView text);
};
