#pragma once

class QXPageHub;

// Registers the purchase screens in the navigation hub: the purchase screen
// ("id_QXBuyViewController") and the payment screen ("id_QXBuyWapViewController", given the
// session key and the purchase parameter array), both made anew on every call.
class PurchasePages {
public:
    static void registerPages(QXPageHub& hub);
};
