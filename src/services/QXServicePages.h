#pragma once

class QXPageHub;

// The service-application pages: the menu, the list of applications, the application
// form and the online-purchase customer chooser; the fault list, the fault details and
// the new fault report. Also installs the online-purchase form for the customer-number
// list, and the view gallery's entries of these pages.
class QXServicePages {
public:
    static void registerPages(QXPageHub& hub);
};
