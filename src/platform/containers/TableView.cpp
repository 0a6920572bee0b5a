/*
 * Lays out a list in sections by asking the data source and the delegate, on each reload, for
 * every header and every row height. Each section's header offset and ordered row offsets are
 * stored, and point and rectangle queries are answered from them without touching cells. Cells
 * exist only for rows that intersect the scrolled view. layoutVisibleRows runs on each scroll and
 * layout: it gives the cells of rows leaving sight to a hidden pool view, and takes cells for
 * incoming rows from the measured map or from the data source, which may reuse pooled cells.
 * Selection and finger highlight are kept as index paths and applied again to a cell whenever it
 * is placed.
 */
#include "TableView.h"
#include <algorithm>
#include "Font.h"
#include "Label.h"
#include "TapGestureRecognizer.h"
#include "ViewFrame.h"

namespace pf {

namespace {
// Cells kept per reuse identifier beyond those in sight.
constexpr int kPoolLimit = 16;
constexpr double kHeaderTextInset = 15;
const QColor kHeaderColor(247, 247, 247);
const QColor kHeaderTextColor(109, 109, 114);
} // namespace

TableView::TableView(const QRectF& frame, Style style, QWidget* parent)
    : ScrollView(parent), style_(style), pool_(new View(this)) {
    // The pool is a hidden child of the table, so parked cells stay alive and out of sight until
    // they are dequeued or dropped.
    pool_->setObjectName(QStringLiteral("_pf_reusePool"));
    pf::setHidden(pool_, true);
    pf::setFrame(this, frame);
    pf::setBackgroundColor(this, style == Style::Grouped ? QColor(239, 239, 244) : QColor(Qt::white));
    connect(this, &ScrollView::didScroll, this, [this] { layoutVisibleRows(); });
    auto* tap = new TapGestureRecognizer(this, [this](GestureRecognizer* g) { onTap(g); });
    // Press and release drive the row highlight, apart from the ended tap that selects.
    tap->setPressHandler([this, tap](bool pressed) { onPress(tap, pressed); });
}

TableView::~TableView() = default;

void TableView::setDelegate(TableViewDelegate* delegate) {
    delegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setSeparatorStyle(SeparatorStyle style) {
    separatorStyle_ = style;
    // Only the cells in sight are updated here; pooled cells get the current style from place()
    // when they are shown again.
    for (TableViewCell* cell : visibleCells()) cell->setShowsSeparator(style == SeparatorStyle::SingleLine);
}

void TableView::setTableFooterView(QWidget* footer) {
    // Setting the same footer again does nothing, so it is not removed and re-added.
    if (footer_ == footer) return;
    if (footer_) pf::removeFromSuperview(footer_);
    footer_ = footer;
    if (footer) pf::addSubview(this, footer);
    placeHeadersAndFooter();
    // The content height is the rows plus the footer's own height: rows ending at 440 and a footer
    // 60 high give 500.
    setContentSize(QSizeF(pf::width(this), rowsBottom_ + (footer_ ? pf::height(footer_) : 0)));
}

// --- geometry -----------------------------------------------------------------------

int TableView::numberOfRowsInSection(int section) const {
    return section >= 0 && section < sections_.size() ? int(sections_[section].rowY.size()) : 0;
}

bool TableView::isValid(const IndexPath& p) const {
    return p.section >= 0 && p.section < sections_.size() && p.row >= 0 && p.row < sections_[p.section].rowY.size();
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath& p) const {
    if (!isValid(p)) return {};
    const Section& s = sections_[p.section];
    return QRectF(0, s.rowY[p.row], pf::width(this), s.rowHeight[p.row]);
}

QRectF TableView::rectForHeaderInSection(int section) const {
    if (section < 0 || section >= sections_.size()) return {};
    return QRectF(0, sections_[section].headerY, pf::width(this), sections_[section].headerHeight);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF& point) const {
    // Points left or right of the table's width lie on no row.
    if (point.x() < 0 || point.x() >= pf::width(this)) return std::nullopt;
    for (int s = 0; s < sections_.size(); ++s) {
        const Section& sec = sections_[s];
        // Rows lie in order: the last row starting at or above the point may hold it.
        const auto it = std::upper_bound(sec.rowY.begin(), sec.rowY.end(), point.y());
        // A point above the section's first row (in its header, or in an earlier section) has no
        // row here.
        if (it == sec.rowY.begin()) continue;
        const int row = int(std::distance(sec.rowY.begin(), it)) - 1;
        // For rows at 22, 66 and 110, each 44 high, y 70 gives upper_bound at index 2, so row 1;
        // 70 is below 66 + 44, so it holds the point.
        if (point.y() < sec.rowY[row] + sec.rowHeight[row]) return IndexPath{s, row};
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    // This searches only the cells in sight, so a pooled cell gives no index path.
    for (auto it = visible_.begin(); it != visible_.end(); ++it)
        if (it.value() == cell) return it.key();
    return std::nullopt;
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& p) const { return visible_.value(p); }

QList<TableViewCell*> TableView::visibleCells() const {
    QList<TableViewCell*> out;
    for (const auto& cell : visible_)
        if (cell) out.append(cell);
    return out;
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const { return visible_.keys(); }

QWidget* TableView::headerViewForSection(int section) const {
    return section >= 0 && section < headers_.size() ? headers_[section].data() : nullptr;
}

// --- loading ------------------------------------------------------------------------

void TableView::reloadData() {
    // Old cells go to the pool before new geometry is asked for, so the data source can dequeue
    // them during measuring.
    clearRows();
    computeGeometry();
    placeHeadersAndFooter();
    setContentSize(QSizeF(pf::width(this), rowsBottom_ + (footer_ ? pf::height(footer_) : 0)));
    const QPointF most = maximumOffset();
    // When the new content is shorter, the offset is pulled back to the largest one the scroll
    // view allows.
    if (contentOffset().y() > most.y()) setContentOffset(QPointF(contentOffset().x(), most.y()));
    // The selection survives only if its row still exists, and the highlight is always dropped.
    if (selected_ && !isValid(*selected_)) selected_.reset();
    highlighted_.reset();
    layoutVisibleRows();
}

void TableView::clearRows() {
    for (const auto& cell : std::as_const(visible_))
        if (cell) enqueue(cell);
    visible_.clear();
    for (const auto& header : std::as_const(headers_))
        if (header) pf::removeFromSuperview(header);
    headers_.clear();
}

void TableView::computeGeometry() {
    sections_.clear();
    rowsBottom_ = 0;
    TableViewDataSource* source = dataSource();
    if (!source) return;
    // A negative count from the data source counts as zero sections; row counts are clamped the
    // same way.
    const int count = std::max(0, source->numberOfSectionsInTableView(this));
    double y = 0;
    for (int s = 0; s < count; ++s) {
        Section section;
        QWidget* header = delegate() ? delegate()->viewForHeaderInSection(this, s) : nullptr;
        const bool hasHeader = header || !source->titleForHeaderInSection(this, s).isEmpty();
        double h = delegate() ? delegate()->heightForHeaderInSection(this, s) : -1;
        // A negative or missing delegate height means sectionHeaderHeight when the section has a
        // header view or title, else 0; a title alone with defaults gives 22.
        if (h < 0) h = hasHeader ? headerHeight_ : 0;
        section.headerY = y;
        section.headerHeight = h;
        // A header is made from the title only when the delegate gave no view.
        if (!header && hasHeader) header = makeHeader(s, h);
        if (header) pf::addSubview(this, header);
        // headers_ stays index-aligned with sections_, holding null for sections without a header.
        headers_.append(header);
        y += h;
        const int rows = std::max(0, source->numberOfRowsInSection(this, s));
        // The section is appended before its rows, which are then added to the stored copy through
        // sections_[s].
        sections_.append(section);
        for (int r = 0; r < rows; ++r) {
            const IndexPath p{s, r};
            // Without a delegate, rowHeight_ itself may be kAutomaticDimension and so also
            // measures.
            double rowH = delegate() ? delegate()->heightForRowAtIndexPath(this, p) : rowHeight_;
            if (rowH == kAutomaticDimension) rowH = measure(p);
            // Negative heights become 0, and layoutVisibleRows never gives such rows a cell.
            rowH = std::max(0.0, rowH);
            sections_[s].rowY.append(y);
            sections_[s].rowHeight.append(rowH);
            y += rowH;
        }
    }
    rowsBottom_ = y;
}

// Asks the row's cell at the table's width; the cell is kept for showing the row.
double TableView::measure(const IndexPath& p) {
    // The cell comes from the data source, is parked in the pool, and is kept in measured_ so
    // takeCell shows it instead of asking again.
    TableViewCell* cell = dataSource()->cellForRowAtIndexPath(this, p);
    // If the data source gives no cell, the row takes rowHeight_.
    if (!cell) return rowHeight_;
    if (cell->parentWidget() != pool_) pf::addSubview(pool_, cell);
    // Only the width is set to the table's; the cell keeps its own height for heightThatFits.
    pf::setFrame(cell, QRectF(0, 0, pf::width(this), pf::height(cell)));
    measured_.insert(p, cell);
    return cell->heightThatFits(pf::width(this));
}

QWidget* TableView::makeHeader(int section, double h) {
    auto* header = new View(QRectF(0, 0, pf::width(this), h));
    pf::setBackgroundColor(header, kHeaderColor);
    // For a table 320 wide, the title spans x 15 to 305; narrow tables clamp the width to 0.
    auto* title = new Label(QRectF(kHeaderTextInset, 0, std::max(0.0, pf::width(this) - 2 * kHeaderTextInset), h), header);
    title->setFont(pf::systemFont(14, true));
    title->setTextColor(kHeaderTextColor);
    title->setText(dataSource()->titleForHeaderInSection(this, section));
    return header;
}

void TableView::placeHeadersAndFooter() {
    const double w = pf::width(this);
    // Both sizes bound the loop, so a header list and a section list of different lengths are
    // never overrun.
    for (int s = 0; s < headers_.size() && s < sections_.size(); ++s)
        if (QWidget* header = headers_[s]) pf::setFrame(header, QRectF(0, sections_[s].headerY, w, sections_[s].headerHeight));
    if (footer_) pf::setFrame(footer_, QRectF(0, rowsBottom_, w, pf::height(footer_)));
}

// --- rows in sight --------------------------------------------------------------------

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    placeHeadersAndFooter();
    for (auto it = visible_.begin(); it != visible_.end(); ++it)
        if (it.value()) place(it.value(), it.key());
    // The content width follows the table while its height is kept; this is skipped while the
    // content size is empty.
    if (!contentSize().isEmpty()) setContentSize(QSizeF(pf::width(this), contentSize().height()));
    layoutVisibleRows();
}

void TableView::layoutVisibleRows() {
    // Re-entry while cells are being handed out returns at once, so the pass in progress finishes
    // alone.
    if (laying_) return; // a data source that scrolls the table while handing out cells
    laying_ = true;
    // The sight rectangle is in content coordinates: the offset's y with the table's own height.
    const QRectF sight(0, contentOffset().y(), pf::width(this), pf::height(this));
    QList<IndexPath> inSight;
    for (int s = 0; s < sections_.size(); ++s)
        for (int r = 0; r < sections_[s].rowY.size(); ++r) {
            const QRectF rect = rectForRowAtIndexPath({s, r});
            // Zero-height rows never get a cell.
            if (rect.height() > 0 && rect.intersects(sight)) inSight.append({s, r});
        }
    // Cells leaving sight first, so the rows coming in can have them.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (it.value() && inSight.contains(it.key())) {
            ++it;
            continue;
        }
        if (it.value()) enqueue(it.value());
        // Entries whose cell was destroyed are also erased here, because their null QPointer fails
        // the check above.
        it = visible_.erase(it);
    }
    for (const IndexPath& p : std::as_const(inSight)) {
        TableViewCell* cell = visible_.value(p);
        if (!cell) cell = takeCell(p);
        // When the data source returns null, the row stays without a cell until the next pass.
        if (!cell) continue;
        place(cell, p);
        visible_.insert(p, cell);
    }
    // Cells measured for rows out of sight wait for reuse.
    for (const auto& cell : std::as_const(measured_))
        if (cell) enqueue(cell);
    measured_.clear();
    laying_ = false;
}

TableViewCell* TableView::takeCell(const IndexPath& p) {
    // take() removes the entry, so a measured cell is shown for one row only.
    if (TableViewCell* cell = measured_.take(p)) return cell;
    return dataSource() ? dataSource()->cellForRowAtIndexPath(this, p) : nullptr;
}

void TableView::place(TableViewCell* cell, const IndexPath& p) {
    if (cell->parentWidget() != this) pf::addSubview(this, cell);
    pf::setFrame(cell, rectForRowAtIndexPath(p));
    cell->setShowsSeparator(separatorStyle_ == SeparatorStyle::SingleLine);
    // A cell may have been reused from another row, so its selected and highlighted state is
    // derived again from the index paths.
    cell->setSelected(selected_ && *selected_ == p);
    cell->setHighlighted(highlighted_ && *highlighted_ == p);
    pf::setHidden(cell, false);
}

void TableView::enqueue(TableViewCell* cell) {
    // Cells without a reuse identifier are taken out of the view tree instead of being pooled.
    if (cell->reuseIdentifier().isEmpty()) {
        pf::removeFromSuperview(cell);
        return;
    }
    int waiting = 0;
    for (QObject* o : pool_->children())
        if (auto* c = qobject_cast<TableViewCell*>(o); c && c != cell && c->reuseIdentifier() == cell->reuseIdentifier())
            ++waiting;
    // With 16 cells of the same identifier already waiting, a 17th is removed instead of being
    // pooled.
    if (waiting >= kPoolLimit) {
        pf::removeFromSuperview(cell);
        return;
    }
    if (cell->parentWidget() != pool_) pf::addSubview(pool_, cell);
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier) {
    if (identifier.isEmpty()) return nullptr;
    for (QObject* o : pool_->children()) {
        auto* cell = qobject_cast<TableViewCell*>(o);
        if (!cell || cell->reuseIdentifier() != identifier) continue;
        bool waitingToShow = false; // a cell measured for a row is that row's
        // A cell measured for a row waits for that row; handing it out again would place one cell
        // at two rows.
        for (const auto& m : std::as_const(measured_)) waitingToShow = waitingToShow || m == cell;
        if (waitingToShow) continue;
        // The cell stays in the pool until place() moves it onto the table.
        cell->prepareForReuse();
        return cell;
    }
    return nullptr;
}

// --- selection ------------------------------------------------------------------------

void TableView::selectRowAtIndexPath(const IndexPath& p) {
    if (!isValid(p)) return;
    // The previous row is deselected first, so at most one row is selected.
    if (selected_) deselectRowAtIndexPath(*selected_);
    selected_ = p;
    if (TableViewCell* cell = cellForRowAtIndexPath(p)) cell->setSelected(true);
}

void TableView::deselectRowAtIndexPath(const IndexPath& p) {
    if (TableViewCell* cell = cellForRowAtIndexPath(p)) cell->setSelected(false);
    // The stored selection is cleared only when it is this row; deselecting another row just
    // updates its cell.
    if (selected_ && *selected_ == p) selected_.reset();
}

void TableView::scrollToRowAtIndexPath(const IndexPath& p) {
    const QRectF rect = rectForRowAtIndexPath(p);
    // An empty rectangle (an invalid row or a zero-height one) leaves the offset alone.
    if (rect.isEmpty()) return;
    double y = contentOffset().y();
    if (rect.top() < y) y = rect.top();
    else if (rect.bottom() > y + pf::height(this)) y = rect.bottom() - pf::height(this);
    // The result is clamped between 0 and the scroll view's largest offset.
    setContentOffset(QPointF(contentOffset().x(), std::clamp(y, 0.0, maximumOffset().y())));
}

void TableView::onTap(GestureRecognizer* tap) {
    // Only a finished tap counts, and only while selection is allowed.
    if (!allowsSelection_ || tap->state() != GestureRecognizer::State::Ended) return;
    // A press or drag already recognized on the table took the touch.
    for (GestureRecognizer* other : GestureRecognizer::recognizersOf(this))
        if (other != tap && (other->state() == GestureRecognizer::State::Began ||
                             other->state() == GestureRecognizer::State::Changed))
            return;
    const auto p = indexPathForRowAtPoint(tap->locationInView(this));
    if (!p) return;
    selectRowAtIndexPath(*p);
    // The guard notices if the delegate destroyed the table while handling the selection.
    const QPointer<TableView> alive(this);
    if (TableViewDelegate* d = delegate()) d->didSelectRowAtIndexPath(this, *p);
    // The delegate may have reloaded the table or chosen another row itself.
    if (alive && !keepsSelection_ && selected_ == p) deselectRowAtIndexPath(*p);
}

void TableView::onPress(GestureRecognizer* tap, bool pressed) {
    // A release, a disallowed selection, or a finger off every row all clear the highlight.
    highlight(pressed && allowsSelection_ ? indexPathForRowAtPoint(tap->locationInView(this)) : std::nullopt);
}

void TableView::highlight(const std::optional<IndexPath>& p) {
    // The same path as before changes nothing, so cells are not repainted.
    if (highlighted_ == p) return;
    if (highlighted_)
        if (TableViewCell* cell = cellForRowAtIndexPath(*highlighted_)) cell->setHighlighted(false);
    highlighted_ = p;
    if (p)
        if (TableViewCell* cell = cellForRowAtIndexPath(*p)) cell->setHighlighted(true);
}

} // namespace pf
