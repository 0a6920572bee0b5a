#pragma once

class QXPageHub;

// The purchase and bills pages the navigation hub makes.
class QXPurchasePages {
public:
    static void registerPages(QXPageHub& hub);
};
