#pragma once
#include <QString>

namespace pf {

// Facts about the phone the application runs as.
class Device {
public:
    // The phone system's version text, e.g. "9.0" (settable for scripted runs and tests).
    static QString systemVersion();
    static void setSystemVersion(const QString& version);
    // The version read as a number the way the phone reads numeric text: the leading
    // decimal number ("10.3.1" -> 10.3), 0 when the text does not start with one.
    static double systemVersionNumber();
};

} // namespace pf
