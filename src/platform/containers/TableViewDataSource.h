#pragma once
#include <QString>
#include "IndexPath.h"

namespace pf {

class TableView;
class TableViewCell;

// Where a table gets its rows from. A cell handed out becomes the table's child; the
// table keeps it for reuse once its row scrolls out of sight.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView*) { return 1; }
    virtual int numberOfRowsInSection(TableView*, int section) = 0;
    // A cell for the row: made anew or taken from dequeueReusableCellWithIdentifier().
    virtual TableViewCell* cellForRowAtIndexPath(TableView*, const IndexPath& indexPath) = 0;
    // A section with an empty title and no header view from the delegate has no header.
    virtual QString titleForHeaderInSection(TableView*, int /*section*/) { return {}; }
};

} // namespace pf
