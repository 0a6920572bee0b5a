#pragma once

class QXPageHub;
namespace pf {
class ViewController;
}

// The enterprise edition's pages: the shell the personal edition presents (five tabs, each
// page in the edition's navigation container) and the gallery entries of its views.
class EnterprisePages {
public:
    static void registerPages(QXPageHub& hub);
    static pf::ViewController* makeShell();
};
