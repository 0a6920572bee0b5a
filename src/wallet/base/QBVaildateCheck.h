#pragma once
#include <QString>

// Login-password patterns, each matched against the whole text.
class QBVaildateCheck {
public:
    static bool checkLoginPswAllNumber(const QString& text);   // 6 to 12 digits
    static bool checkLoginPswAllAlphabet(const QString& text); // 6 to 12 ASCII letters
    static bool checkLoginPswVaildate(const QString& text);    // 6 to 12 letters and digits, both kinds
};
