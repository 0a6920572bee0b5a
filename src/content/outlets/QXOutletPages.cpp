#include "QXOutletPages.h"
#include "Clock.h"
#include "QXNetPoint2ViewController.h"
#include "QXPageHub.h"
#include "ViewGallery.h"
#include "Window.h"

namespace {
// The outlet page with the places found for a keyword (no control of the page asks for them).
bool openPlaceSearch(pf::Window* window, QString*) {
    auto* page = new QXNetPoint2ViewController;
    window->setRootViewController(page);
    // after the first outlet search, which centres the map on the outlets
    pf::Timer::singleShot(page, 1.0, [page] { page->searchInMap(QStringLiteral("火车站")); });
    return true;
}
} // namespace

void QXOutletPages::registerPages(QXPageHub& hub) {
    hub.registerPage(QString::fromLatin1(QXNetPoint2ViewController::kIdentifier),
                     [] { return new QXNetPoint2ViewController; });
    pf::ViewGallery::addOpener(QStringLiteral("outlets-place-search"), openPlaceSearch);
}
