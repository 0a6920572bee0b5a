/*
 * Tests of pf::TableView driven by Source, which is both its data source and its delegate and
 * hands out NoteCell rows. Each test fills Source::heights (and sometimes titles), calls
 * reloadData, and then checks geometry, which cells exist, or how touches select rows. The fixture
 * puts a 320 by 200 table in a visible window, so 200 points of content are in sight at a time.
 * shownRows reads the labels of the visible cells that are shown, each set to section-row by
 * cellForRowAtIndexPath.
 */
#include <QPointer>
#include "Button.h"
#include "Label.h"
#include "LongPressGestureRecognizer.h"
#include "QtPrinters.h"
#include "QxTest.h"
#include "TableView.h"
#include "Touch.h"
#include "View.h"
#include "ViewFrame.h"
#include "Window.h"

namespace {

// A cell whose height follows its text length, counting how often it was reused.
class NoteCell : public pf::TableViewCell {
public:
    using pf::TableViewCell::TableViewCell;
    // The measured height grows with the text: 20 for "" and 40 for "xx". Tests using
    // kAutomaticDimension rely on this.
    double heightThatFits(double) const override { return 20 + 10 * text.size(); }
    // Calls the base first and then counts, so reuses tells how many times the table recycled this
    // cell.
    void prepareForReuse() override {
        pf::TableViewCell::prepareForReuse();
        ++reuses;
    }
    // The source sets this to row % 4 copies of 'x', so rows 0 to 3 measure 20, 30, 40 and 50.
    QString text;
    int reuses = 0;
};

// Sections of rows given as heights; "" titles have no header.
class Source : public QObject, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    // One list of row heights per section. The number of lists is the section count, and each
    // list's size is that section's row count.
    QList<QList<double>> heights;
    // titles.value returns an empty string past the end, so sections without an entry also get no
    // header.
    QStringList titles;
    // Logs every didSelectRowAtIndexPath call in order, so a repeated selection shows up as a
    // duplicate entry.
    QList<pf::IndexPath> selected;
    // Counts only cells built new, not dequeued ones.
    int cellsMade = 0;
    // When false the source never dequeues, so every request builds a new cell.
    bool reuse = true;
    QString identifier = QStringLiteral("row");

    int numberOfSectionsInTableView(pf::TableView*) override { return int(heights.size()); }
    int numberOfRowsInSection(pf::TableView*, int s) override { return int(heights[s].size()); }
    QString titleForHeaderInSection(pf::TableView*, int s) override { return titles.value(s); }
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& p) override { return heights[p.section][p.row]; }
    void didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& p) override { selected << p; }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& p) override {
        // The static_cast assumes that every cell queued under identifier is a NoteCell, which
        // holds because only Source builds cells here.
        auto* cell = reuse ? static_cast<NoteCell*>(table->dequeueReusableCellWithIdentifier(identifier)) : nullptr;
        if (!cell) {
            cell = new NoteCell(pf::TableViewCell::Style::Default, identifier);
            ++cellsMade;
        }
        // Text is set on both fresh and reused cells, so a reused cell's height follows its new
        // row.
        cell->text = QString(p.row % 4, QLatin1Char('x'));
        cell->textLabel()->setText(QStringLiteral("%1-%2").arg(p.section).arg(p.row));
        return cell;
    }
};

class TableViewTest : public QxTest {
protected:
    pf::Window window;
    pf::TableView* table = nullptr;
    Source source;
    void SetUp() override {
        QxTest::SetUp();
        window.makeKeyAndVisible();
        // The frame's y of 64 places the table in the window; row and header rects below are in
        // content coordinates starting at 0.
        table = new pf::TableView(QRectF(0, 64, 320, 200), pf::TableView::Style::Plain, &window);
        table->setDataSource(&source);
        table->setDelegate(&source);
    }
    // Counts only cells that the table lists as visible and that are also shown.
    QStringList shownRows() const {
        QStringList out;
        for (pf::TableViewCell* c : table->visibleCells())
            if (pf::isShown(c)) out << c->textLabel()->text();
        return out;
    }
};

} // namespace

TEST_F(TableViewTest, LaysOutSectionsWithTheirHeightsHeadersAndFooter) {
    // Expected layout: section 0 has rows at 0 and 30, ending at 80. Section 1 has a header from
    // 80 to 102 and no rows. Section 2 has a header from 102 to 124 and a row from 124 to 164. The
    // 10 point footer then runs to 174.
    source.heights = {{30, 50}, {}, {40}};
    source.titles = {QString(), QStringLiteral("Second"), QStringLiteral("Third")};
    table->setTableFooterView(new pf::View(QRectF(0, 0, 0, 10)));
    table->reloadData();

    EXPECT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);
    // No header for the untitled section; 22 points for titled ones, even when empty.
    EXPECT_EQ(table->rectForHeaderInSection(0), QRectF(0, 0, 320, 0));
    EXPECT_EQ(table->rectForHeaderInSection(1), QRectF(0, 80, 320, 22));
    EXPECT_EQ(table->rectForRowAtIndexPath({2, 0}), QRectF(0, 124, 320, 40));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), QRectF(0, 30, 320, 50));
    // Section 1 has no row 0, so its rect comes back null.
    EXPECT_TRUE(table->rectForRowAtIndexPath({1, 0}).isNull());
    EXPECT_EQ(table->contentSize(), QSizeF(320, 174));
    // The footer keeps its 10 point height but takes the table's width of 320.
    EXPECT_EQ(pf::frame(table->tableFooterView()), QRectF(0, 164, 320, 10));
    EXPECT_EQ(pf::displayedText(pf::subviews(table->headerViewForSection(2)).value(0)), QStringLiteral("Third"));
    EXPECT_EQ(table->headerViewForSection(0), nullptr);

    // Rows are half-open: 29.5 still falls in row 0, which ends where row 1 begins at 30.
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 29.5}), pf::IndexPath({0, 0}));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 30}), pf::IndexPath({0, 1}));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 90}), std::nullopt); // a header
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 170}), std::nullopt); // the footer
    EXPECT_EQ(pf::frame(table->cellForRowAtIndexPath({2, 0})), QRectF(0, 124, 320, 40));
    EXPECT_EQ(shownRows(), (QStringList{"0-0", "0-1", "2-0"}));
}

TEST_F(TableViewTest, OnlyRowsInSightHaveCellsAndScrolledOutCellsAreReused) {
    // QList(50, 40) is 50 copies of 40.
    source.heights = {QList<double>(50, 40)}; // 50 rows of 40 points, 5 in sight
    table->reloadData();
    EXPECT_EQ(shownRows(), (QStringList{"0-0", "0-1", "0-2", "0-3", "0-4"}));
    EXPECT_EQ(source.cellsMade, 5);

    // 400 / 40 = 10 is the first row in sight, and 600 / 40 = 15 is the first row past the 200
    // point bottom.
    table->setContentOffset(QPointF(0, 400)); // rows 10 to 14
    EXPECT_EQ(shownRows(), (QStringList{"0-10", "0-11", "0-12", "0-13", "0-14"}));
    EXPECT_EQ(source.cellsMade, 5) << "the cells that left sight were handed out again";
    // Each of the five cells left sight once, so each was prepared for reuse exactly once.
    for (pf::TableViewCell* c : table->visibleCells()) EXPECT_EQ(static_cast<NoteCell*>(c)->reuses, 1);
    EXPECT_EQ(pf::frame(table->cellForRowAtIndexPath({0, 12})), QRectF(0, 480, 320, 40));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr);

    // Another identifier never gets these cells; cells waiting for reuse are not the page's views.
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier(QStringLiteral("other")), nullptr);
    table->setContentOffset(QPointF(0, 420)); // half a row further: 10 to 15
    // Rows 10 (400 to 440) through 15 (600 to 640) overlap the span 420 to 620, six rows in all.
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 6);
    EXPECT_EQ(pf::viewWithName(table, QStringLiteral("_pf_reusePool")), nullptr);

    // Data that shrinks under the offset brings the offset back to the content.
    source.heights = {QList<double>(6, 40)};
    table->reloadData();
    // Six rows make 240 points in a 200 point view, so the largest valid offset is 40, which
    // replaces 420.
    EXPECT_EQ(table->contentOffset(), QPointF(0, 40));
    EXPECT_EQ(shownRows(), (QStringList{"0-1", "0-2", "0-3", "0-4", "0-5"}));
}

TEST_F(TableViewTest, AutomaticRowsAreMeasuredFromTheirCells) {
    source.heights = {QList<double>(4, pf::TableView::kAutomaticDimension)};
    // With reuse off, cellsMade counts every cell requested, so a separate request per row just
    // for measuring would push it past 4.
    source.reuse = false;
    table->reloadData();
    // Cells say 20 + 10 per character of their text (0 to 3 characters).
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 3}), QRectF(0, 90, 320, 50));
    // 20 + 30 + 40 + 50 = 140, which fits inside the 200 point view.
    EXPECT_EQ(table->contentSize().height(), 20 + 30 + 40 + 50);
    EXPECT_EQ(source.cellsMade, 4) << "the cells measured are the cells shown";
    EXPECT_EQ(shownRows(), (QStringList{"0-0", "0-1", "0-2", "0-3"}));
}

TEST_F(TableViewTest, ATapSelectsTheRowButNotThroughAButtonInIt) {
    source.heights = {{44, 44, 44}};
    // Keeping selection leaves the tapped row selected after the tap, which the checks below rely
    // on.
    table->setKeepsSelection(true);
    table->reloadData();
    // The button sits inside row 2's content view at x 250, within the 320 point row.
    auto* button = new pf::Button(QRectF(250, 7, 60, 30), table->cellForRowAtIndexPath({0, 2})->contentView());
    int clicks = 0;
    button->onTouchUpInside(&window, [&] { ++clicks; });

    ASSERT_TRUE(ui::tap(table->cellForRowAtIndexPath({0, 1})));
    EXPECT_EQ(source.selected, QList<pf::IndexPath>{pf::IndexPath({0, 1})});
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 1})->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), pf::IndexPath({0, 1}));

    ASSERT_TRUE(ui::tap(button));
    EXPECT_EQ(clicks, 1);
    // The size stays 1: the button's tap runs its own handler, and the delegate hears nothing.
    EXPECT_EQ(source.selected.size(), 1);

    ASSERT_TRUE(ui::tap(table->cellForRowAtIndexPath({0, 0})));
    // Only one row is selected at a time, so selecting row 0 clears row 1.
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), pf::IndexPath({0, 0}));
}

// A row is highlighted while a finger rests on it; after the tap the delegate hears it and
// the row shows plain again, unless the table keeps its selection. A drag or a press on a
// button in the row leaves no highlight behind.
TEST_F(TableViewTest, ARowIsHighlightedWhileTouchedAndDeselectedAfterTheTap) {
    source.heights = {{44, 44, 44}};
    table->reloadData();
    auto* button = new pf::Button(QRectF(250, 7, 60, 30), table->cellForRowAtIndexPath({0, 2})->contentView());
    pf::TableViewCell* row1 = table->cellForRowAtIndexPath({0, 1});

    // The highlight appears on press, before any lift.
    ASSERT_TRUE(pf::Touch::pressDown(row1));
    EXPECT_TRUE(row1->isHighlighted());
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 0})->isHighlighted());
    pf::Touch::liftUp();
    EXPECT_EQ(source.selected, QList<pf::IndexPath>{pf::IndexPath({0, 1})});
    EXPECT_FALSE(row1->isHighlighted() || row1->isSelected());
    // Without setKeepsSelection the row is deselected once the delegate has been told, so nothing
    // stays selected.
    EXPECT_FALSE(table->indexPathForSelectedRow());

    ASSERT_TRUE(pf::Touch::pressDown(row1));
    pf::Touch::moveBy(QPointF(0, 30)); // a drag, not a tap
    EXPECT_FALSE(row1->isHighlighted());
    pf::Touch::liftUp();
    EXPECT_EQ(source.selected.size(), 1);

    ASSERT_TRUE(pf::Touch::pressDown(button));
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isHighlighted());
    pf::Touch::liftUp();

    // With selection off, a press neither highlights the row nor reaches the delegate.
    table->setAllowsSelection(false);
    ASSERT_TRUE(pf::Touch::pressDown(row1));
    EXPECT_FALSE(row1->isHighlighted());
    pf::Touch::liftUp();
    EXPECT_EQ(source.selected.size(), 1);
}

// A long press on a table finds its row from the press location, also when scrolled.
TEST_F(TableViewTest, ALongPressFindsItsRowAfterItsDuration) {
    // With 20 rows of 40 and an offset of 200, row 7 (280 to 320) appears at 80 to 120 in the
    // view.
    source.heights = {QList<double>(20, 40)};
    table->reloadData();
    table->setContentOffset(QPointF(0, 200));
    QList<std::optional<pf::IndexPath>> found;
    auto* press = new pf::LongPressGestureRecognizer(table, [&](pf::GestureRecognizer* g) {
        // Only the Began state records a row, so one long press adds one entry whatever states
        // follow.
        if (g->state() == pf::GestureRecognizer::State::Began)
            found << table->indexPathForRowAtPoint(g->locationInView(table));
    });
    press->setMinimumPressDuration(1.4);
    // hold calls wait to advance the test clock while the finger stays down.
    auto wait = [this](double s) { advance(s); };

    // 1.3 seconds is just short of the 1.4 minimum, so the recognizer never begins and the touch
    // ends as a plain tap.
    ASSERT_TRUE(pf::Touch::hold(table->cellForRowAtIndexPath({0, 7}), 1.3, wait));
    EXPECT_TRUE(found.isEmpty()) << "too short";
    EXPECT_EQ(source.selected.size(), 1) << "a press released before its time is a tap";
    source.selected.clear();
    // Holding for exactly the minimum duration is enough to begin.
    ASSERT_TRUE(pf::Touch::hold(table->cellForRowAtIndexPath({0, 7}), 1.4, wait));
    EXPECT_EQ(found, (QList<std::optional<pf::IndexPath>>{pf::IndexPath({0, 7})}));
    EXPECT_TRUE(source.selected.isEmpty()) << "a long press is no tap";
}

TEST_F(TableViewTest, CellsWithoutIdentifierAndAGoneDataSourceAreLetGo) {
    source.heights = {{44, 44}};
    // An empty identifier leaves the cells nothing to be queued under.
    source.identifier.clear();
    table->reloadData();
    // QPointer becomes null when the cell is destroyed, so the check below never touches a
    // dangling pointer.
    QPointer<pf::TableViewCell> first = table->cellForRowAtIndexPath({0, 0});
    table->reloadData();
    // The check runs after the event loop goes idle, so a deletion posted to the loop is also
    // seen.
    runUntilIdle();
    EXPECT_TRUE(first.isNull()) << "a cell that cannot be reused is deleted";

    auto* other = new Source;
    other->heights = {{44}};
    table->setDataSource(other);
    table->setDelegate(other);
    // The table still has this Source set as its data source and delegate when it is deleted.
    delete other;
    table->reloadData(); // neither is called once gone
    // A data source that is gone counts as no data: zero sections and no visible cells.
    EXPECT_EQ(table->numberOfSections(), 0);
    EXPECT_TRUE(table->visibleCells().isEmpty());
}
