#pragma once

class QXPageHub;

// Registers the application core's own pages in the navigation hub: the start page,
// the guide pages and the skin page.
class QXAppPages {
public:
    static void registerPages(QXPageHub& hub);
};
