#pragma once

class QXPageHub;

// The enterprise consumption, load and bill pages, the fault form and the fault list. Until the shell's tabs and menus open
// them they are reached through gallery entries, each in the edition's navigation container,
// showing the customer chosen in the enterprise session.
class EnterpriseChartPages {
public:
    static void registerPages(QXPageHub& hub);
};
