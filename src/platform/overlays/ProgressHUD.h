#pragma once
#include <QString>

namespace pf {

// The progress overlay: a spinner with an optional text in a dark box over the key
// window, which takes all touches until dismissed. Showing it again changes its text.
class ProgressHUD {
public:
    static void show(const QString& text = {});
    static void dismiss();
    static bool isVisible();
    static QString text();
    // How many times it was shown since the last reset (tests).
    static int showCount();
    static void reset();
};

} // namespace pf
