#pragma once

class QXPageHub;

// Registers the service-outlet map page ("id_QXNetPoint2ViewController", kept) and its
// gallery entries. Called once at start-up.
class QXOutletPages {
public:
    static void registerPages(QXPageHub& hub);
};
