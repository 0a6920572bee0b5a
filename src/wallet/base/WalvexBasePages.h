#pragma once

class QXPageHub;

// The wallet's base has no page of its own yet; it adds its look to the view gallery:
// "wallet-base" shows a wallet screen in the module's navigation look with the padded
// field, a row panel and the loading overlay. Called once at start-up.
class WalvexBasePages {
public:
    static void registerPages(QXPageHub& hub);
};
