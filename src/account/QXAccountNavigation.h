#pragma once
#include <QString>

namespace pf {
class ViewController;
}

// How the account pages change the whole screen: through the navigation hub, with the
// push transition of 0.4 s the pages use, forward from the left and back from the right.
class QXAccountNavigation {
public:
    enum class From { Left, Right };
    static constexpr double kDuration = 0.4;

    static void show(const QString& identifier, From from, pf::ViewController* sender, double seconds = kDuration);
};
