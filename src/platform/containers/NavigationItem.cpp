/*
 * Attaches one NavigationItem to each page as a direct QObject child with a fixed object name.
 * find looks the item up by that name, and of creates one on demand. Setters store their state and
 * emit changed, which a bar showing the item uses to refresh. Bar button items given to the item
 * become its children, and the title view is deleted with it.
 */
#include "NavigationItem.h"
#include "BarButtonItem.h"
#include "ViewController.h"

namespace pf {

namespace {
constexpr const char* kItemName = "_pf_navigationItem";
}

NavigationItem::NavigationItem(ViewController* page) : QObject(page), page_(page) {
    setObjectName(QLatin1String(kItemName));
}

// The title view is held without this item as parent, so it is deleted here. QPointer yields null
// if the view is already gone.
NavigationItem::~NavigationItem() { delete titleView_.data(); }

NavigationItem* NavigationItem::of(ViewController* page) {
    if (!page) return nullptr;
    if (NavigationItem* item = find(page)) return item;
    return new NavigationItem(page);
}

NavigationItem* NavigationItem::find(const ViewController* page) {
    return page ? page->findChild<NavigationItem*>(QLatin1String(kItemName), Qt::FindDirectChildrenOnly) : nullptr;
}

// Once a title is set, even an empty one, it overrides the page's title.
QString NavigationItem::title() const { return hasTitle_ ? title_ : page_->title(); }

void NavigationItem::setTitle(const QString& title) {
    title_ = title;
    hasTitle_ = true;
    emit changed();
}

void NavigationItem::setTitleView(QWidget* view) {
    if (titleView_ == view) return;
    // The old view is deleted later rather than at once.
    if (titleView_) titleView_->deleteLater();
    titleView_ = view;
    // Clearing the parent detaches the view from wherever it was; a bar reparents it when placing
    // it.
    if (view) view->setParent(nullptr);
    emit changed();
}

void NavigationItem::replace(QPointer<BarButtonItem>& slot, BarButtonItem* item) {
    if (slot == item) return;
    // The old item is deleted only if it still belongs to this navigation item.
    if (slot && slot->parent() == this) slot->deleteLater();
    slot = item;
    if (item) item->setParent(this);
    emit changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem* item) { replace(left_, item); }
void NavigationItem::setRightBarButtonItem(BarButtonItem* item) { replace(right_, item); }

void NavigationItem::setHidesBackButton(bool hides) {
    if (hidesBackButton_ == hides) return;
    hidesBackButton_ = hides;
    emit changed();
}

} // namespace pf
