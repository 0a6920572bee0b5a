#pragma once

class QXPageHub;

// Registers the information pages, the web pages and the About page with the hub.
class QXContentPages {
public:
    static void registerPages(QXPageHub& hub);
};
