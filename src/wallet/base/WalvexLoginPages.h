#pragma once

class QXPageHub;

// The wallet's account and card screens: the login, the bank list (and the older one the
// card and mixed pay screens' add rows open), the two card forms and the agreement page,
// made by class name for the rest of the module (WalvexScreens), and
// their view-gallery entries until the payment screens open them: "wallet-login" (with a
// demo order in the session entity), "wallet-banks-bind", "wallet-banks-pay",
// "wallet-debit", "wallet-credit", "wallet-credit-validity" and "wallet-agreement".
class WalvexLoginPages {
public:
    static void registerPages(QXPageHub& hub);
};
