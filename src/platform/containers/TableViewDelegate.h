#pragma once
#include "IndexPath.h"
#include "ScrollViewDelegate.h"

class QWidget;

namespace pf {

class TableView;

// Listener and layout adviser of a table; every method has a harmless default.
// As a scroll view delegate it also hears the table's scrolling.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // The row's height in points. The table's rowHeight() by default;
    // TableView::kAutomaticDimension measures the row's cell (TableViewCell::heightThatFits).
    virtual double heightForRowAtIndexPath(TableView*, const IndexPath&);
    // A header view for the section (the table takes it over), or null for the title's.
    virtual QWidget* viewForHeaderInSection(TableView*, int /*section*/) { return nullptr; }
    // The header's height; negative: sectionHeaderHeight() when the section has a header, else 0.
    virtual double heightForHeaderInSection(TableView*, int /*section*/) { return -1; }
    // A tap selected the row (the table shows it selected first).
    virtual void didSelectRowAtIndexPath(TableView*, const IndexPath&) {}
};

} // namespace pf
