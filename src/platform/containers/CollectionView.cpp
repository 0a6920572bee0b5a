/*
 * Builds a whole collection in one pass. reloadData() sends every shown view back to pools keyed
 * by kind and identifier, asks the data source for counts, and gets frames from the flow layout.
 * It then asks for headers and cells, which usually come from dequeue calls that pop those pools
 * or call registered factories. Views still pooled after the pass are removed from the view. A tap
 * finds its cell's index path in cells_, selects it and tells the delegate.
 */
#include "CollectionView.h"
#include <algorithm>
#include "CollectionReusableView.h"
#include "CollectionViewCell.h"
#include "TapGestureRecognizer.h"
#include "ViewFrame.h"

namespace pf {

const QString CollectionView::ElementKindSectionHeader = QStringLiteral("UICollectionElementKindSectionHeader");

namespace {
const QString kCellKind = QStringLiteral("cell");
// Marks a cell that already has a tap recognizer, so a reused cell does not get a second one.
constexpr const char* kWatched = "_pf_collectionTap";
} // namespace

CollectionView::CollectionView(const QRectF& frame, const CollectionViewFlowLayout& layout, QWidget* parent)
    : ScrollView(frame, parent), layout_(layout) {}

void CollectionView::setCollectionViewLayout(const CollectionViewFlowLayout& layout) {
    layout_ = layout;
    // Before the first load nothing is rebuilt; the first show will load.
    if (loaded_) reloadData();
}

void CollectionView::registerCell(const QString& identifier, CellFactory factory) {
    // Wrapped to return the base type so cells and supplementary views share factories_; the key
    // is "cell/" plus the identifier.
    factories_.insert(poolKey(kCellKind, identifier), [factory = std::move(factory)]() -> CollectionReusableView* {
        return factory();
    });
}

void CollectionView::registerSupplementaryView(const QString& kind, const QString& identifier, ViewFactory factory) {
    factories_.insert(poolKey(kind, identifier), std::move(factory));
}

// Reuses the most recently pooled view and skips entries whose view was deleted. prepareForReuse
// is called only on reused views, not on new ones. Returns null when the pool is empty and no
// factory is registered.
CollectionReusableView* CollectionView::take(const QString& key) {
    auto& list = pool_[key];
    while (!list.isEmpty()) {
        QPointer<CollectionReusableView> v = list.takeLast();
        if (!v) continue;
        v->prepareForReuse();
        return v;
    }
    const ViewFactory factory = factories_.value(key);
    return factory ? factory() : nullptr;
}

CollectionViewCell* CollectionView::dequeueReusableCell(const QString& identifier, const IndexPath&) {
    auto* cell = qobject_cast<CollectionViewCell*>(take(poolKey(kCellKind, identifier)));
    // The identifier is stamped on the cell so recycleAll returns it to the same pool.
    if (cell) cell->setReuseIdentifier(identifier);
    return cell;
}

CollectionReusableView* CollectionView::dequeueReusableSupplementaryView(const QString& kind, const QString& identifier,
                                                                         const IndexPath&) {
    CollectionReusableView* v = take(poolKey(kind, identifier));
    if (v) v->setReuseIdentifier(identifier);
    return v;
}

// Every shown view goes back to its pool, hidden, until the data source asks again.
void CollectionView::recycleAll() {
    for (const auto& cell : cells_)
        if (cell) {
            pf::setHidden(cell, true);
            pool_[poolKey(kCellKind, cell->reuseIdentifier())].append(cell.data());
        }
    for (const auto& header : headers_)
        if (header) {
            pf::setHidden(header, true);
            pool_[poolKey(ElementKindSectionHeader, header->reuseIdentifier())].append(header.data());
        }
    cells_.clear();
    headers_.clear();
}

void CollectionView::reloadData() {
    loaded_ = true;
    recycleAll();
    // Selection does not survive a reload.
    selected_.clear();
    counts_.clear();
    CollectionViewDataSource* source = dataSource_.get();
    if (source) {
        // Negative counts are treated as zero.
        const int sections = std::max(0, source->numberOfSectionsInCollectionView(this));
        for (int s = 0; s < sections; ++s) counts_.append(std::max(0, source->numberOfItemsInSection(this, s)));
    }
    const CollectionViewFlowLayout::Frames frames = layout_.layout(pf::width(this), counts_);
    for (int s = 0; s < counts_.size() && source; ++s) {
        // Headers are requested only when the layout reserves header height.
        if (layout_.headerReferenceSize.height() > 0)
            if (CollectionReusableView* header = source->viewForSupplementaryElementOfKind(this, ElementKindSectionHeader, {s, 0})) {
                place(header, frames.headers[s]);
                headers_.insert(s, header);
            }
        for (int i = 0; i < counts_[s]; ++i) {
            CollectionViewCell* cell = source->cellForItemAtIndexPath(this, {s, i});
            // A null cell leaves a gap; the layout still reserves its frame.
            if (!cell) continue;
            place(cell, frames.items[s][i]);
            watchTaps(cell);
            cells_.insert({s, i}, cell);
        }
    }
    // What the data source did not take back goes.
    QSet<QWidget*> shown;
    for (const auto& cell : cells_) shown.insert(cell.data());
    for (const auto& header : headers_) shown.insert(header.data());
    // Pooled views not shown again are removed, and every pool is emptied, so the next reload
    // pools only views that were on screen. The shown check spares a view the data source returned
    // without dequeuing it.
    for (auto& list : pool_) {
        for (const auto& v : list)
            if (v && !shown.contains(v.data())) removeFromSuperview(v);
        list.clear();
    }
    setContentSize(frames.contentSize);
}

void CollectionView::place(QWidget* view, const QRectF& frame) {
    if (view->parentWidget() != this) view->setParent(this);
    pf::setFrame(view, frame);
    pf::setHidden(view, false);
    view->show();
}

void CollectionView::watchTaps(CollectionViewCell* cell) {
    if (cell->property(kWatched).toBool()) return;
    cell->setProperty(kWatched, true);
    const QPointer<CollectionViewCell> guard(cell);
    new TapGestureRecognizer(cell, [this, guard](GestureRecognizer* g) {
        // Acts only on an ended tap, and ignores a cell that has since been deleted.
        if (guard && g->state() == GestureRecognizer::State::Ended) tapped(guard);
    });
}

void CollectionView::tapped(CollectionViewCell* cell) {
    // Linear reverse lookup; a cell not in cells_, such as one hidden in a pool, is ignored.
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it)
        if (it.value() == cell) {
            const IndexPath path = it.key();
            selectItem(path);
            if (delegate_) delegate_->didSelectItemAtIndexPath(this, path);
            return;
        }
}

CollectionViewCell* CollectionView::cellForItem(const IndexPath& indexPath) const { return cells_.value(indexPath); }

CollectionReusableView* CollectionView::supplementaryView(const QString& kind, int section) const {
    // Only section headers are tracked; any other kind gives null.
    return kind == ElementKindSectionHeader ? headers_.value(section).data() : nullptr;
}

QList<IndexPath> CollectionView::indexPathsForSelectedItems() const { return selected_.values(); }

void CollectionView::selectItem(const IndexPath& indexPath) {
    CollectionViewCell* cell = cellForItem(indexPath);
    // A path with no shown cell is not selected at all.
    if (!cell) return;
    selected_.insert(indexPath);
    cell->setSelected(true);
}

void CollectionView::deselectItem(const IndexPath& indexPath, bool) {
    selected_.remove(indexPath);
    if (CollectionViewCell* cell = cellForItem(indexPath)) cell->setSelected(false);
}

void CollectionView::showEvent(QShowEvent* event) {
    ScrollView::showEvent(event);
    // The first show triggers the first load.
    if (!loaded_) reloadData();
}

} // namespace pf
