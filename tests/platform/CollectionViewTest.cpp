/*
 * Tests the flow layout's arithmetic and the collection view's cell life cycle. One Grid object
 * serves as both data source and delegate. It reports section and item counts from a list, names
 * each dequeued cell after its index path, hands out headers and records selections. The layout
 * test calls layout() directly. The second test builds a window and counts how often the
 * registered cell factory runs across reloads.
 */
#include <QCoreApplication>
#include <QEvent>
#include "CollectionView.h"
#include "CollectionViewCell.h"
#include "CollectionViewFlowLayout.h"
#include "QxTest.h"
#include "View.h"
#include "ViewFrame.h"
#include "Window.h"

namespace {

class Grid : public QObject, public pf::CollectionViewDataSource, public pf::CollectionViewDelegate {
public:
    // Item counts per section; the second test replaces these and reloads.
    QList<int> counts{3, 5};
    QList<pf::IndexPath> selected;
    int made = 0;
    int numberOfSectionsInCollectionView(pf::CollectionView*) override { return int(counts.size()); }
    int numberOfItemsInSection(pf::CollectionView*, int s) override { return counts[s]; }
    pf::CollectionViewCell* cellForItemAtIndexPath(pf::CollectionView* v, const pf::IndexPath& p) override {
        auto* cell = v->dequeueReusableCell("cell", p);
        cell->setObjectName(QStringLiteral("cell%1.%2").arg(p.section).arg(p.item()));
        return cell;
    }
    pf::CollectionReusableView* viewForSupplementaryElementOfKind(pf::CollectionView* v, const QString& kind,
                                                                  const pf::IndexPath& p) override {
        return v->dequeueReusableSupplementaryView(kind, "header", p);
    }
    void didSelectItemAtIndexPath(pf::CollectionView*, const pf::IndexPath& p) override { selected.append(p); }
};

} // namespace

using CollectionViewTest = QxTest;

TEST_F(CollectionViewTest, FlowLayoutSpreadsItemsOverTheWidth) {
    pf::CollectionViewFlowLayout layout;
    layout.itemSize = QSizeF(80, 80);
    layout.minimumInteritemSpacing = 0;
    layout.minimumLineSpacing = 0;
    layout.headerReferenceSize = QSizeF(320, 36);
    // A width of 320 fits four 80-wide items per row. Section 0 has its header at 0–36 and its row
    // at y 36. Section 1's header is at 116, its rows at 152 and 232, so content ends at 312.
    const auto frames = layout.layout(320, {4, 5});
    EXPECT_EQ(frames.items[0][3], QRectF(240, 36, 80, 80));
    EXPECT_EQ(frames.headers[1], QRectF(0, 116, 320, 36));
    EXPECT_EQ(frames.items[1][4], QRectF(0, 232, 80, 80));
    EXPECT_EQ(frames.contentSize, QSizeF(320, 312));

    layout.itemSize = QSizeF(90, 50);
    layout.minimumInteritemSpacing = 10;
    layout.minimumLineSpacing = 5;
    layout.sectionInset = QMarginsF(10, 4, 10, 6);
    layout.headerReferenceSize = QSizeF();
    // The insets leave 300 points. Three 90-wide items use 270, and the spare 30 splits into two
    // 15-point gaps, so the second item starts at 10 + 90 + 15 = 115.
    const auto spread = layout.layout(320, {4});
    EXPECT_EQ(spread.items[0][1], QRectF(115, 4, 90, 50)) << "three a row, the spare width between them";
    EXPECT_EQ(spread.items[0][3], QRectF(10, 59, 90, 50));
    // The second row is at 4 + 50 + 5 = 59, and the height is 59 + 50 + the 6-point bottom inset =
    // 115.
    EXPECT_EQ(spread.contentSize, QSizeF(320, 115));
}

TEST_F(CollectionViewTest, CellsAreReusedAndATapSelects) {
    pf::Window window;
    auto* view = new pf::View(QRectF(0, 0, 320, 568));
    pf::ViewController page;
    page.setView(view);
    window.setRootViewController(&page);
    window.makeKeyAndVisible();
    pf::CollectionViewFlowLayout layout;
    layout.itemSize = QSizeF(100, 100);
    layout.headerReferenceSize = QSizeF(320, 30);
    auto* grid = new pf::CollectionView(QRectF(0, 0, 320, 568), layout, view);
    Grid source;
    int cellsMade = 0;
    grid->registerCell("cell", [&cellsMade] { ++cellsMade; return new pf::CollectionViewCell; });
    grid->registerSupplementaryView(pf::CollectionView::ElementKindSectionHeader, "header",
                                    [] { return new pf::CollectionReusableView; });
    grid->setDataSource(&source);
    grid->setDelegate(&source);
    grid->reloadData();
    // One cell per item, 3 + 5; the later reload with 2 + 2 reuses these instead of calling the
    // factory.
    EXPECT_EQ(cellsMade, 8);
    EXPECT_EQ(grid->numberOfSections(), 2);
    EXPECT_NE(grid->supplementaryView(pf::CollectionView::ElementKindSectionHeader, 1), nullptr);

    source.counts = {2, 2};
    grid->reloadData();
    EXPECT_EQ(cellsMade, 8) << "cells given back are handed out again";
    EXPECT_EQ(grid->findChildren<pf::CollectionViewCell*>().size(), 4) << "the extra ones go";

    pf::CollectionViewCell* cell = grid->cellForItem({1, 1});
    auto* highlight = new pf::View;
    cell->setSelectedBackgroundView(highlight);
    EXPECT_FALSE(pf::isShown(highlight));
    ASSERT_TRUE(ui::tap(cell));
    EXPECT_EQ(source.selected, (QList<pf::IndexPath>{{1, 1}}));
    EXPECT_TRUE(cell->isSelected());
    EXPECT_TRUE(pf::isShown(highlight));
    grid->deselectItem({1, 1}, true);
    EXPECT_FALSE(cell->isSelected());
    EXPECT_TRUE(grid->indexPathsForSelectedItems().isEmpty());
    // Detaches the page from the window before the locals are destroyed in reverse order.
    window.setRootViewController(nullptr);
}
