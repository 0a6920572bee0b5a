#pragma once
#include <QStringList>

namespace pf {

// A short transient message at the lower part of the key window; it goes after the
// given seconds on the clock, or when the next one comes. Tests read what is shown.
class Toast {
public:
    static void show(const QString& text, double seconds = 2.0);
    // The text on screen now, empty when none.
    static QString current();
    // Every text shown since the last reset, oldest first.
    static QStringList shown();
    static void reset();
};

} // namespace pf
