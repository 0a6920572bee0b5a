#pragma once

class QXPageHub;

// Registers the customer-number pages in the navigation hub: the bound-number list
// ("id_QXConsBindingViewController") and the binding page
// ("id_QXNewBindingConsViewController"), both made anew on every visit.
class QXCustomerNumberPages {
public:
    static void registerPages(QXPageHub& hub);
};
