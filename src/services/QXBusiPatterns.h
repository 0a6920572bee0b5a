#pragma once
#include <QString>

// The number patterns the application forms check typed texts against (whole text) beside
// the account rules (mobile and identity-card numbers).
class QXBusiPatterns {
public:
    // An optional area code (0 and two or three digits, a hyphen), a local number of 7 or 8
    // digits starting with 2 to 9, and an optional extension (a hyphen, 1 to 4 digits).
    static bool isFixedLine(const QString& text);
};
