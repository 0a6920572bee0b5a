/*
 * Registers the five enterprise pages as gallery entries, each of which builds a fresh page when
 * opened.
 */
#include "EnterpriseChartPages.h"
#include "BillVC.h"
#include "DianLiangVC.h"
#include "FaultListVC.h"
#include "FaultVC.h"
#include "FuHeVC.h"
#include "MYNavgationController.h"
#include "NavigationItem.h"
#include "ViewGallery.h"

namespace {
template <class Page>
void addGalleryPage(const QString& name) {
    // The factory runs on each opening, so every entry gets a new page whose own title is copied
    // onto its navigation item before the page is wrapped.
    pf::ViewGallery::addPage(name, [] {
        auto* page = new Page;
        pf::NavigationItem::of(page)->setTitle(page->title());
        return new MYNavgationController(page);
    });
}
} // namespace

void EnterpriseChartPages::registerPages(QXPageHub&) {
    addGalleryPage<DianLiangVC>("enterprise-consumption");
    addGalleryPage<FuHeVC>("enterprise-load");
    addGalleryPage<BillVC>("enterprise-bills");
    addGalleryPage<FaultVC>("enterprise-fault-form");
    addGalleryPage<FaultListVC>("enterprise-fault-list");
}
