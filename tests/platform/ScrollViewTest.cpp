/*
 * Drives a paging scroll view through offsets set in code, simulated swipes and scripted scrolls,
 * and checks what its delegate hears. The fixture shows a window, puts a 320-wide scroll view
 * holding five pages into it and installs a Recorder as its delegate. Each test then reads the
 * delegate calls back as strings, in the order they came.
 */
#include "QxTest.h"
#include "QtPrinters.h"
#include "ScrollView.h"
#include "View.h"
#include "ViewFrame.h"
#include "Touch.h"
#include "Window.h"

namespace {
// Turns each delegate callback into a string: a scroll carries the horizontal content offset, and
// the end of a drag carries the decelerate flag as 1 or 0.
class Recorder : public QObject, public pf::ScrollViewDelegate {
public:
    QStringList events;
    void scrollViewDidScroll(pf::ScrollView* s) override { events << QString("scroll %1").arg(s->contentOffset().x()); }
    void scrollViewWillBeginDragging(pf::ScrollView*) override { events << "begin"; }
    void scrollViewDidEndDragging(pf::ScrollView*, bool decelerate) override { events << QString("end %1").arg(decelerate); }
    void scrollViewDidEndDecelerating(pf::ScrollView*) override { events << "rest"; }
};

// Five screen-wide pages side by side, as the guide pages have.
class ScrollViewTest : public QxTest {
protected:
    pf::Window window;
    pf::ScrollView* scroll = nullptr;
    Recorder recorder;
    void SetUp() override {
        QxTest::SetUp();
        window.makeKeyAndVisible();
        scroll = new pf::ScrollView(QRectF(0, 0, 320, 568), &window);
        // The content is 5 × 320 = 1600 wide, so the largest resting offset is 1600 − 320 = 1280,
        // which is the fifth page.
        scroll->setContentSize(QSizeF(5 * 320, 568));
        scroll->setPagingEnabled(true);
        scroll->setDelegate(&recorder);
        for (int i = 0; i < 5; ++i) new pf::View(QRectF(320 * i, 0, 320, 568), scroll);
    }
};
}

TEST_F(ScrollViewTest, OffsetSetByCodeReportsOneScroll) {
    scroll->setContentOffset(QPointF(640, 0));
    scroll->setContentOffset(QPointF(640, 0)); // unchanged: no event
    EXPECT_EQ(recorder.events, QStringList{"scroll 640"});
    // The third page sits at content x 640, and after scrolling to 640 its geometry reads 640 −
    // 640 = 0, relative to the visible area.
    EXPECT_EQ(pf::subviews(scroll)[2]->geometry().x(), 0);
}

TEST_F(ScrollViewTest, DraggingPagesToRestOnAPage) {
    scroll->setContentOffset(QPointF(1280, 0)); // the last page
    recorder.events.clear();
    EXPECT_TRUE(ui::swipe(scroll, 1)); // to the right: back one page
    // From the page at 1280, one page back is 1280 − 320 = 960, and paging brings it to rest
    // exactly on that boundary.
    EXPECT_EQ(scroll->contentOffset(), QPointF(960, 0));
    EXPECT_EQ(recorder.events.first(), "begin");
    EXPECT_TRUE(recorder.events.contains("end 1"));
    EXPECT_EQ(recorder.events.last(), "rest");

    // Dragged beyond the last page the content goes past 4 W while the finger is down,
    // then springs back.
    scroll->setContentOffset(QPointF(1280, 0));
    recorder.events.clear();
    EXPECT_TRUE(ui::swipe(scroll, 2));
    double furthest = 0;
    for (const QString& e : recorder.events)
        if (e.startsWith("scroll")) furthest = std::max(furthest, e.mid(7).toDouble());
    EXPECT_GT(furthest, 1280);
    EXPECT_EQ(scroll->contentOffset(), QPointF(1280, 0));
}

TEST_F(ScrollViewTest, ScriptedScrollReportsADrag) {
    EXPECT_TRUE(pf::Touch::scroll(scroll, QPointF(1300, 0)));
    // A scripted scroll is reported as a drag with a begin, a single jump to the target and an end
    // without deceleration, so no rest follows.
    EXPECT_EQ(recorder.events, (QStringList{"begin", "scroll 1300", "end 0"}));
    QString why;
    // Aimed at something that is not a scroll view, the call fails and gives its reason through
    // the optional out string.
    EXPECT_FALSE(pf::Touch::scroll(&window, QPointF(0, 0), &why));
    EXPECT_TRUE(why.contains("not a scroll view"));
}
