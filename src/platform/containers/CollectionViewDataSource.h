#pragma once
#include <QString>
#include "IndexPath.h"

namespace pf {

class CollectionReusableView;
class CollectionView;
class CollectionViewCell;

// Where a collection view gets its sections, items and views.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(CollectionView*) { return 1; }
    virtual int numberOfItemsInSection(CollectionView*, int section) = 0;
    // Usually a cell from CollectionView::dequeueReusableCell.
    virtual CollectionViewCell* cellForItemAtIndexPath(CollectionView*, const IndexPath& indexPath) = 0;
    // A section header and the like; null for none.
    virtual CollectionReusableView* viewForSupplementaryElementOfKind(CollectionView*, const QString& /*kind*/,
                                                                      const IndexPath&) {
        return nullptr;
    }
};

} // namespace pf
