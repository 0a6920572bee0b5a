#pragma once
#include <QString>

// Device utilities of the wallet: serial texts and the hardware address.
class WalVexTools {
public:
    // Seconds since 1 January 2001 (UTC) of the last serial text made.
    double lastFrameStartTime = 0;

    // A new random UUID as 32 upper-case hexadecimal digits.
    QString uuid() const;
    // The clock's seconds since 2001 written "%f" without its decimal point (15 digits
    // while the whole seconds have 9); stores the time in lastFrameStartTime.
    QString simulateAndRenderScene();
    // The link-level address of interface "en0" as 12 upper-case hexadecimal digits; a null
    // text when there is no such interface.
    static QString macaddress();
};
