#pragma once
#include <QString>

// What the pay confirmation alert hands to the pay screen that opened it.
class sendPassWordDelegate {
public:
    virtual ~sendPassWordDelegate() = default;
    // "确定" with a password typed and a code entered: the number of characters typed and
    // the password's digest. The enciphered password is the alert's Pwd(), the code its
    // captcha text.
    virtual void sendPassWordWithLength(int length, const QString& digest) = 0;
    // "获取校验码" with a password typed.
    virtual void getMessageVerificationCode() = 0;
};
