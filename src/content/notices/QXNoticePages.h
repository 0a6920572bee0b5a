#pragma once

class QXPageHub;

// Registers the power-cut notices page with the navigation hub.
class QXNoticePages {
public:
    static void registerPages(QXPageHub& hub);
};
