#pragma once
#include <QString>

// A customer's mobile number as the service knows it, which is also the account that keys
// everything the home keeps of that customer: however it was typed ("138 0013 8000", the way
// numbers are usually written), it is one number.
class QXMobileNumber {
public:
    // The number as the service knows it: the text without its blanks.
    static QString account(const QString& typed);
    // A mainland mobile number: the whole text is 11 digits, "1" then 3 to 8 then nine more.
    static bool isMobile(const QString& text);
};
