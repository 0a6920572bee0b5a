/*
 * Exercises the bill selector, a side panel with a cover view under it, and the two-button segment
 * view. SetUp builds a selector with four rows, row 0 marked, and records every row-handler call
 * in chosen and every hide in hidden; marked() reads back which rows the data source flags as
 * selected. Closing after a choice waits for kCloseDelay on the test clock, so tests advance the
 * clock before checking isOpen.
 */
#include "BillSelectView.h"
#include "Button.h"
#include "EnterpriseFixture.h"
#include "QXSegmentView.h"
#include "TableView.h"
#include "View.h"
#include "ViewFrame.h"

namespace {

class SelectorsTest : public EnterpriseFixture {
protected:
    void SetUp() override {
        EnterpriseFixture::SetUp();
        selector.reset(BillSelectView::billSelectView());
        // Row 0 starts as the only marked row.
        selector->setDataSource({{"全部", true}, {"一月", false}, {"二月", false}, {"三月", false}});
        selector->selectViewClickdAtIndex = [this](int row) { chosen << row; };
        selector->selectHanderWhenHidden = [this] { ++hidden; };
    }
    void TearDown() override {
        selector.reset();
        EnterpriseFixture::TearDown();
    }
    QList<int> marked() const {
        QList<int> rows;
        for (int i = 0; i < selector->dataSource().size(); ++i)
            if (selector->dataSource()[i].isSelected) rows << i;
        return rows;
    }

    std::unique_ptr<BillSelectView> selector;
    QList<int> chosen;
    int hidden = 0;
};

} // namespace

TEST_F(SelectorsTest, StartsHiddenRightOfTheScreenWithTheNoDataRow) {
    std::unique_ptr<BillSelectView> fresh(BillSelectView::billSelectView());
    // At rest the panel sits at x = 320, just past the right edge. Shown, it moves to x = 128 =
    // 320 - 192, so its right edge meets the screen's.
    EXPECT_EQ(fresh->restFrame(), QRectF(320, 0, 192, 568));
    ASSERT_EQ(fresh->dataSource().size(), 1);
    EXPECT_EQ(fresh->dataSource()[0].title, "暂无数据");
    EXPECT_TRUE(pf::isHidden(fresh->cover()));
    // The cover lives on the fixture's window, not inside the selector, yet it is destroyed along
    // with the selector.
    EXPECT_EQ(fresh->cover()->parentWidget(), window.get());
    fresh->show();
    EXPECT_FALSE(pf::isHidden(fresh->cover()));
    EXPECT_DOUBLE_EQ(pf::alpha(fresh->cover()), 0.2);
    EXPECT_EQ(pf::frame(fresh.get()), QRectF(128, 0, 192, 568));
    QPointer<pf::View> cover = fresh->cover();
    fresh.reset();
    EXPECT_TRUE(cover.isNull()) << "the cover goes with its selector";
}

TEST_F(SelectorsTest, MultipleChoiceKeepsRowZeroExclusive) {
    selector->setMutiSelected(true);
    selector->show();
    selector->setSelectIndexPath(2);
    selector->setSelectIndexPath(3);
    // One clock unit is too short for the close delay, so the panel stays open.
    advance(1);
    // Choosing row 2 cleared row 0, and row 3 was added beside it.
    EXPECT_EQ(marked(), QList<int>({2, 3}));
    EXPECT_TRUE(selector->isOpen());
    // Choosing a marked row again unmarks it.
    selector->setSelectIndexPath(3);
    EXPECT_EQ(marked(), QList<int>({2}));
    // Choosing row 0 clears every other mark.
    selector->setSelectIndexPath(0);
    EXPECT_EQ(marked(), QList<int>({0}));
    EXPECT_TRUE(selector->isOpen());
    advance(BillSelectView::kCloseDelay);
    EXPECT_FALSE(selector->isOpen());
    // Every choice reaches the handler, unmarking included. The panel hides once, when the delay
    // ends.
    EXPECT_EQ(chosen, QList<int>({2, 3, 3, 0}));
    EXPECT_EQ(hidden, 1);
}

TEST_F(SelectorsTest, SingleChoiceClosesAndTheCoverClosesWithoutAChoice) {
    selector->show();
    // Tapping the cell at section 0, row 1 takes the same path as a user's choice.
    ASSERT_TRUE(ui::tap(selector->tableView()->cellForRowAtIndexPath({0, 1})));
    EXPECT_EQ(marked(), QList<int>({1}));
    EXPECT_EQ(chosen, QList<int>({1}));
    advance(BillSelectView::kCloseDelay);
    EXPECT_FALSE(selector->isOpen());
    EXPECT_TRUE(pf::isHidden(selector->cover()));

    selector->show();
    selector->coverClicked(); // the cover's tap (its centre lies under the open selector)
    EXPECT_FALSE(selector->isOpen());
    EXPECT_EQ(chosen, QList<int>({1})) << "the cover calls no row handler";
    // The first close after the single choice counted one, and the cover's close counts the
    // second.
    EXPECT_EQ(hidden, 2);
}

TEST_F(SelectorsTest, SegmentsReportTheirIndex) {
    std::unique_ptr<QXSegmentView> segments(QXSegmentView::segmentView());
    segments->setTitles({"电量", "电费"});
    QList<int> taps;
    segments->segmentClickAtIndex = [&taps](int i) { taps << i; };
    EXPECT_EQ(segments->selSegmentBtn(), segments->segment0());
    EXPECT_EQ(pf::tag(segments->segment1()), 1001);
    EXPECT_EQ(segments->segment1()->title(), "电费");
    // The segment's selection moves to the tapped button, and the handler receives each button's
    // index in tap order.
    segments->segmentClicked(segments->segment1());
    EXPECT_TRUE(segments->segment1()->isSelected());
    EXPECT_FALSE(segments->segment0()->isSelected());
    segments->segmentClicked(segments->segment0());
    EXPECT_EQ(taps, QList<int>({1, 0}));
}
