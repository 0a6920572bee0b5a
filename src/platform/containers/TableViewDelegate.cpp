/*
 * Gives each row the table's own rowHeight, or the default height when there is no table.
 */
#include "TableViewDelegate.h"
#include "TableView.h"

namespace pf {

double TableViewDelegate::heightForRowAtIndexPath(TableView* table, const IndexPath&) {
    return table ? table->rowHeight() : TableView::kDefaultRowHeight;
}

} // namespace pf
