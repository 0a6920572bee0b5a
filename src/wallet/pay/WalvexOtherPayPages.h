#pragma once
#include <QString>

class QXPageHub;

// The wallet's pay screens of the mall and business-travel channels (the unified pay
// screen, the card pay screen, the mixed pay screen): adds them to the module's screens by
// class name and puts the view gallery's entries in place ("wallet-unite": a mall order of
// a bound account handed to the module; "wallet-card-pay" and "wallet-mixed-pay": the
// same order shown on those screens). Called once at start-up.
class WalvexOtherPayPages {
public:
    static void registerPages(QXPageHub& hub);
    // Adds the screens to WalvexScreens (also for tests, which start without the hub).
    static void addScreens();
    // The order text of a mall order of `shopAccount` (amount in fen).
    static QString mallOrder(qint64 fen, const QString& shopAccount);

private:
    // A gallery entry: a mall order, the demo wallet signed in, `screen` pushed over the
    // module's first screen.
    static void addSignedIn(const QString& entry, const QString& screen);
};
