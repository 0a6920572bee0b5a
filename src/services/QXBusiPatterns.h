#pragma once
#include <QString>

// The number patterns the application forms check typed texts against (whole text).
class QXBusiPatterns {
public:
    // 11 digits: "1", then 3 to 8, then nine digits.
    static bool isMobile(const QString& text);
    // An optional area code (0 and two or three digits, a hyphen), a local number of 7 or 8
    // digits starting with 2 to 9, and an optional extension (a hyphen, 1 to 4 digits).
    static bool isFixedLine(const QString& text);
    // An identity-card number: six digits, an optional century, year, month, day, three
    // digits and an optional check character (digit, X or x).
    static bool isIdentityNumber(const QString& text);
};
