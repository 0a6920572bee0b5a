#pragma once
#include <QString>

// The input rules the account pages check before anything is sent.
class QXAccountRules {
public:
    // A mainland mobile number (QXMobileNumber::isMobile).
    static bool isMobile(const QString& text);
    // An identity-card number of 15 to 18 characters: six region digits, an optional
    // century (18, 19, 20), year, month and day digits, three sequence digits and an
    // optional check character (a digit, X or x).
    static bool isIdentityNumber(const QString& text);
    // At least one ASCII digit and at least one ASCII letter; other characters are allowed.
    static bool CheckPassword(const QString& text);
};
