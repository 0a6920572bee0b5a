#pragma once
#include "IndexPath.h"

namespace pf {

class CollectionView;

// Listener of a collection view.
class CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;
    // After a user's tap selected the item.
    virtual void didSelectItemAtIndexPath(CollectionView*, const IndexPath&) {}
};

} // namespace pf
