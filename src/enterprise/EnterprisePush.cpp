/*
 * Opens a sub-page from an enterprise page, titled with the given title or, when that is empty,
 * with its own title.
 */
#include "EnterprisePush.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "ViewController.h"

void EnterprisePush::push(pf::ViewController* from, pf::ViewController* page, const QString& title) {
    if (!title.isEmpty()) page->setTitle(title);
    pf::NavigationItem::of(page)->setTitle(page->title());
    pf::NavigationItem::of(page)->setHidesBottomBarWhenPushed(true);
    if (auto* nav = pf::NavigationController::of(from)) nav->pushViewController(page, true);
    else delete page;
}
