#pragma once

class QXPageHub;

// The consumption pages the navigation hub makes, and the consumption panels that no
// page shows, in the view gallery.
class QXConsumptionPages {
public:
    static void registerPages(QXPageHub& hub);
    static void addGalleryViews();
};
