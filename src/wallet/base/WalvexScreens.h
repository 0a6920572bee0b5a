#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace pf {
class ViewController;
}

// The wallet module's screens made by class name, so that a screen of one part of the
// module opens a screen of another part (the login its pay screen, the order step the
// login, a card payment its result screens) without including it. Each part adds its
// screens once at start-up; a screen that takes values before it is pushed exposes them
// as Qt properties, which the caller sets with setProperty:
//
//   WalvexScreens::add("WalvexPaySucceedController", [] { return new WalvexPaySucceedController; });
//   if (pf::ViewController* s = WalvexScreens::make("WalvexPaySucceedController")) {
//       s->setProperty("payNumStr", amount);
//       navigationController()->pushViewController(s, true);
//   }
class WalvexScreens {
public:
    using Maker = std::function<pf::ViewController*()>;

    static void add(const QString& className, Maker make);
    static bool has(const QString& className);
    // A new screen (the caller owns it until it is pushed), or null when no part of the
    // module added one under that name.
    static pf::ViewController* make(const QString& className);
    static QStringList names();
};
