#pragma once
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <optional>
#include "DelegatePtr.h"
#include "IndexPath.h"
#include "ScrollView.h"
#include "TableViewCell.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

namespace pf {

class GestureRecognizer;

// A scrolling list of rows in sections. The data source names the sections and rows
// and hands out a cell per row; the delegate gives row heights and section headers
// and hears selections. Only the rows in sight have cells on the table: a row that
// scrolls out gives its cell back for reuse under its reuse identifier.
//
//   table->setDataSource(this); table->setDelegate(this);
//   table->reloadData();                      // after the data changed
//   ...cellForRowAtIndexPath(table, ip):
//      auto* cell = static_cast<MyCell*>(table->dequeueReusableCellWithIdentifier("row"));
//      if (!cell) cell = new MyCell(pf::TableViewCell::Style::Default, "row");
//
// Points given to and returned by the table are in its content coordinates (what
// GestureRecognizer::locationInView(table) gives). A finger resting on a row (not on a
// button inside it) highlights it; a tap selects the row and tells the delegate. As on
// the phone, where a page deselects the row it has acted on, the tapped row is then
// deselected, unless the table keeps its selection (a list whose rows are a choice).
class TableView : public ScrollView {
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    static constexpr double kDefaultRowHeight = 44;
    static constexpr double kDefaultSectionHeaderHeight = 22;
    // A row height that asks the row's cell (TableViewCell::heightThatFits).
    static constexpr double kAutomaticDimension = -1;

    explicit TableView(const QRectF& frame = QRectF(), Style style = Style::Plain, QWidget* parent = nullptr);
    ~TableView() override;

    Style style() const { return style_; }
    TableViewDataSource* dataSource() const { return dataSource_.get(); }
    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDelegate* delegate() const { return delegate_.get(); }
    // Also the scroll view's delegate.
    void setDelegate(TableViewDelegate* delegate);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height) { rowHeight_ = height; }
    double sectionHeaderHeight() const { return headerHeight_; }
    void setSectionHeaderHeight(double height) { headerHeight_ = height; }
    SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle style);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    // Whether a tapped row stays selected (false: it is deselected once the delegate heard it).
    bool keepsSelection() const { return keepsSelection_; }
    void setKeepsSelection(bool keeps) { keepsSelection_ = keeps; }
    // A view under the last row (the table takes it over, keeps its height and gives
    // it the table's width); null removes it.
    QWidget* tableFooterView() const { return footer_; }
    void setTableFooterView(QWidget* footer);

    // Asks the data source and the delegate again and rebuilds the rows in sight.
    void reloadData();

    int numberOfSections() const { return int(sections_.size()); }
    int numberOfRowsInSection(int section) const;
    // Content coordinates; an empty rectangle for a row or section that does not exist.
    QRectF rectForRowAtIndexPath(const IndexPath& indexPath) const;
    QRectF rectForHeaderInSection(int section) const;
    std::optional<IndexPath> indexPathForRowAtPoint(const QPointF& point) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    // The cell of a row in sight; null for rows out of sight.
    TableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath) const;
    QList<TableViewCell*> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    QWidget* headerViewForSection(int section) const;

    // A cell given back under this identifier, ready for a new row; null when none waits.
    TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);

    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    // Selection by code: the delegate is not told.
    void selectRowAtIndexPath(const IndexPath& indexPath);
    void deselectRowAtIndexPath(const IndexPath& indexPath);
    // Scrolls as little as needed to bring the row fully into sight.
    void scrollToRowAtIndexPath(const IndexPath& indexPath);

protected:
    void layoutSubviews() override;

private:
    struct Section {
        double headerY = 0;
        double headerHeight = 0;
        QList<double> rowY;
        QList<double> rowHeight;
    };
    bool isValid(const IndexPath& indexPath) const;
    void clearRows();
    void computeGeometry();
    double measure(const IndexPath& indexPath);
    QWidget* makeHeader(int section, double height);
    void placeHeadersAndFooter();
    void layoutVisibleRows();
    TableViewCell* takeCell(const IndexPath& indexPath);
    void place(TableViewCell* cell, const IndexPath& indexPath);
    void enqueue(TableViewCell* cell);
    void onTap(GestureRecognizer* tap);
    void onPress(GestureRecognizer* tap, bool pressed);
    void highlight(const std::optional<IndexPath>& indexPath);

    Style style_;
    DelegatePtr<TableViewDataSource> dataSource_;
    DelegatePtr<TableViewDelegate> delegate_;
    double rowHeight_ = kDefaultRowHeight;
    double headerHeight_ = kDefaultSectionHeaderHeight;
    SeparatorStyle separatorStyle_ = SeparatorStyle::SingleLine;
    bool allowsSelection_ = true;
    bool keepsSelection_ = false;

    QList<Section> sections_;
    double rowsBottom_ = 0;
    QMap<IndexPath, QPointer<TableViewCell>> visible_;
    QMap<IndexPath, QPointer<TableViewCell>> measured_; // made while measuring, shown next
    QList<QPointer<QWidget>> headers_;
    QPointer<QWidget> footer_;
    View* pool_; // holds the cells waiting for reuse, out of sight
    std::optional<IndexPath> selected_;
    std::optional<IndexPath> highlighted_; // the row a finger rests on
    bool laying_ = false;
};

} // namespace pf
