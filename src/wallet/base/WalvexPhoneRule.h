#pragma once
#include <QString>

// The one test a get-code button puts the typed mobile number to before it asks for a
// code: something typed, and exactly 11 characters (the service judges the rest).
class WalvexPhoneRule {
public:
    static constexpr const char* kMissing = "请输入手机号";
    static constexpr const char* kWrong = "手机号输入有误";
    // The notice for the number, or empty text when it may be sent.
    static QString problem(const QString& number);
};
