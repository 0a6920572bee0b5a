#pragma once

#include <QString>

class QXPageHub;
namespace pf {
class ViewController;
class Window;
} // namespace pf

// The wallet's payment screens: adds them to the module's screens by class name and puts
// the view gallery's entries in place ("wallet-pay": a demo order of this application
// handed to the module; "wallet-pay-signed-in": the same after a sign-in of the demo
// wallet account; "wallet-pay-succeed", "wallet-pay-processing",
// "wallet-pay-failed": the result screens). Called once at start-up.
class WalvexPayPages {
public:
    static void registerPages(QXPageHub& hub);
    // Adds the screens to WalvexScreens (also for tests, which start without the hub).
    static void addScreens();
    // The order text of the demo order (amount in fen).
    static QString demoOrder(qint64 fen);
    // The page a gallery's demo order is handed from, as the purchase screen would.
    static pf::ViewController* demoHost(pf::Window* window);
};
