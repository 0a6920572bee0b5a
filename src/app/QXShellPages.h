#pragma once

class QXPageHub;

// Registers the shell with the navigation hub, lets a login land on the home tab, and
// picks the web views of the run.
class QXShellPages {
public:
    static void registerPages(QXPageHub& hub);
};
