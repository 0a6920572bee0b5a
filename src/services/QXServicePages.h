#pragma once

class QXNavToPageDelegate;
class QXPageHub;
class QXUserConsRela;
namespace pf {
class ViewController;
}

// The service-application pages: the menu, the list of applications, the application
// form and the online-purchase customer chooser; the fault list, the fault details and
// the new fault report. Also installs the online-purchase form for the customer-number
// list, and the view gallery's entries of these pages.
class QXServicePages {
public:
    static void registerPages(QXPageHub& hub);
    // The online-purchase application form for a bound number; the pages above this
    // library (the purchase screen) open it too.
    static pf::ViewController* makeOnlinePurchaseForm(const QXUserConsRela& user, QXNavToPageDelegate* delegate);
};
