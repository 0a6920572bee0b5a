/*
 * Tests the panel for picking a customer number. GenerateChoseView builds a dimmed full-screen
 * view holding a scrolling list. Each row has a number label, a tick image, a name label, a
 * separator and a button over the whole row. Ticks are tagged 10000 plus the row and buttons 20000
 * plus the row. A row tap moves the tick at once; 0.3 seconds later on the test clock it reports
 * the row to the delegate and slides the panel back to x 960. A tap on the dimmed area closes the
 * panel without a report.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <memory>
#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "QXChoseConsView.h"
#include "QtPrinters.h"
#include "QxTest.h"
#include "ScrollView.h"
#include "View.h"
#include "ViewFrame.h"
#include "Window.h"

namespace {

class Owner : public QObject, public QXChoseConsDelegate {
public:
    // Records each reported row in arrival order.
    void LastChoseCons(qint64 index) override { reports << index; }
    QList<qint64> reports;
};

QXUserConsRela record(const QString& consNo, const QString& name) {
    QXUserConsRela r;
    r.setCONSNO(consNo);
    r.setCONSNAME(name);
    return r;
}

// A touch at a point of a view (not its centre): press and release there.
void tapAt(QWidget* view, const QPointF& point) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The press carries LeftButton as the held button and the release carries none, as a real
        // click would.
        QMouseEvent e(type, point, view->mapTo(view->window(), point), view->mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    }
}

class ChoseConsViewTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        window = std::make_unique<pf::Window>();
        window->makeKeyAndVisible();
        // The host has the size of the 320 by 568 screen the panel covers.
        host = new pf::View(QRectF(0, 0, 320, 568), window.get());
        chooser = new QXChoseConsView;
        chooser->setQXConseConsdelegate(&owner);
        list = {record("0101234567", "王建国"), record("0109876543", "王建国"), record("0105550123", "李秀英")};
    }
    void TearDown() override {
        window.reset();
        QxTest::TearDown();
    }
    void show(const QString& current) {
        chooser->GenerateChoseView(list, QRectF(0, 0, 320, 568), host, current);
        // GenerateChoseView leaves the panel off screen at x 960, so it is moved to the origin
        // here.
        pf::setFrame(chooser, QRectF(0, 0, 320, 568)); // the owner slides it in
    }
    pf::ImageView* tick(int row) const { return qobject_cast<pf::ImageView*>(pf::viewWithTag(chooser, 10000 + row)); }
    QList<int> ticked() const {
        QList<int> rows;
        for (int i = 0; i < list.size(); ++i)
            if (tick(i) && !tick(i)->image().isNull()) rows << i;
        return rows;
    }
    QWidget* rowButton(int row) const { return pf::viewWithTag(chooser, 20000 + row); }

    std::unique_ptr<pf::Window> window;
    pf::View* host = nullptr;
    QXChoseConsView* chooser = nullptr;
    Owner owner;
    QList<QXUserConsRela> list;
};

} // namespace

TEST_F(ChoseConsViewTest, BuildsTheDimmedPanelWithOneRowPerNumber) {
    // No number is current before the first build.
    EXPECT_EQ(chooser->currentChoseNumber(), -1);
    chooser->GenerateChoseView(list, QRectF(7, 9, 320, 568), host, QStringLiteral("0109876543"));
    EXPECT_EQ(chooser->parentWidget(), host);
    EXPECT_EQ(pf::subviews(host).last(), chooser) << "on top";
    EXPECT_EQ(pf::frame(chooser), QRectF(960, 0, 320, 568)) << "beside the screen; the given origin is not used";
    EXPECT_EQ(pf::tag(chooser), 98801);
    EXPECT_EQ(pf::backgroundColor(chooser), QColor::fromRgbF(0, 0, 0, 0.3));
    // The current number is reported as 10000 plus the row, the same value as the tick's tag; here
    // it is row 1.
    EXPECT_EQ(chooser->currentChoseNumber(), 10001);

    auto* scroll = qobject_cast<pf::ScrollView*>(pf::subviews(chooser).value(0));
    ASSERT_TRUE(scroll);
    EXPECT_EQ(pf::frame(scroll), QRectF(10, 184, 300, 200));
    // Three rows of 40 points give 120 of content inside a scroll view 200 high.
    EXPECT_EQ(scroll->contentSize(), QSizeF(300, 120));
    EXPECT_FALSE(scroll->showsVerticalScrollIndicator());
    QWidget* listView = pf::subviews(scroll).value(0);
    ASSERT_TRUE(listView);
    EXPECT_EQ(pf::frame(listView), QRectF(0, 0, 300, 120));
    EXPECT_EQ(pf::backgroundColor(listView), QColor(Qt::white));
    EXPECT_EQ(pf::Layer::find(listView)->borderWidth(), 1);
    EXPECT_EQ(pf::Layer::find(listView)->borderColor(), QColor::fromRgbF(0.8, 0.8, 0.8));

    // Row 1: number, tick, name, separator, and the button over the whole row.
    const QList<QWidget*> views = pf::subviews(listView);
    // Five views per row for three rows.
    ASSERT_EQ(views.size(), 15);
    // views[5] is row 1's number label and its width follows its text. The name fills from 10 past
    // it to x 265, where the 30-point tick starts.
    const double w0 = pf::width(views[5]);
    EXPECT_GT(w0, 60);
    EXPECT_EQ(pf::frame(views[5]), QRectF(5, 45, w0, 30));
    EXPECT_EQ(ui::text(views[5]), QStringLiteral("[0109876543]"));
    EXPECT_EQ(pf::frame(views[6]), QRectF(265, 45, 30, 30));
    EXPECT_EQ(pf::tag(views[6]), 10001);
    EXPECT_EQ(pf::frame(views[7]), QRectF(w0 + 10, 45, 300 - w0 - 45, 30));
    EXPECT_EQ(ui::text(views[7]), QStringLiteral("王建国"));
    // Row 1 spans y 40 to 80; its contents start 5 points in, and the separator lies on its lower
    // edge.
    EXPECT_EQ(pf::frame(views[8]), QRectF(0, 80, 300, 1));
    EXPECT_EQ(pf::frame(views[9]), QRectF(0, 40, 300, 40));
    EXPECT_EQ(pf::tag(views[9]), 20001);
    EXPECT_EQ(static_cast<pf::Label*>(views[5])->font().pixelSize(), 14);
    EXPECT_EQ(ticked(), QList<int>{1});
}

TEST_F(ChoseConsViewTest, TheTickFollowsTheCurrentNumberOnlyWhenItIsInTheList) {
    show(QStringLiteral("0105550123"));
    EXPECT_EQ(ticked(), QList<int>{2});
    show(QStringLiteral("0100000000")); // not in the list: the tick stays
    EXPECT_EQ(ticked(), QList<int>{2});
    show(QStringLiteral("010123456")); // not ten characters
    EXPECT_EQ(ticked(), QList<int>{2});
    show(QString());
    EXPECT_EQ(ticked(), QList<int>{2});
    // Each showing replaces the scroll list instead of stacking a new one.
    EXPECT_EQ(pf::subviews(chooser).size(), 1) << "rebuilt, not added to";
}

TEST_F(ChoseConsViewTest, ARowTapMovesTheTickAtOnceAndReportsAfterAThirdOfASecond) {
    show(QStringLiteral("0101234567"));
    ASSERT_TRUE(ui::tap(rowButton(1)));
    EXPECT_EQ(ticked(), QList<int>{1});
    EXPECT_EQ(chooser->currentChoseNumber(), 10001);
    // At 0.29 seconds nothing is reported and the panel is still in place; both happen at 0.3.
    advance(0.29);
    EXPECT_TRUE(owner.reports.isEmpty());
    EXPECT_EQ(pf::x(chooser), 0);
    advance(0.01);
    EXPECT_EQ(owner.reports, QList<qint64>{1});
    EXPECT_EQ(pf::frame(chooser), QRectF(960, 0, 320, 568)) << "slid out to the right";
    EXPECT_EQ(chooser->parentWidget(), host) << "kept for the next showing";

    // Each tap has its own report.
    show(QStringLiteral("0101234567"));
    owner.reports.clear();
    ASSERT_TRUE(ui::tap(rowButton(2)));
    // The taps are 0.1 seconds apart and each fires its own report, so both rows arrive in tap
    // order.
    advance(0.1);
    ASSERT_TRUE(ui::tap(rowButton(0)));
    advance(0.3);
    EXPECT_EQ(owner.reports, (QList<qint64>{2, 0}));
    EXPECT_EQ(ticked(), QList<int>{0});
}

TEST_F(ChoseConsViewTest, TheDimmedLayerClosesWithoutAReport) {
    show(QStringLiteral("0101234567"));
    // The point lies in the dimmed area above the list, which starts at y 184.
    tapAt(chooser, QPointF(100, 60)); // above the list
    advance(1);
    EXPECT_TRUE(owner.reports.isEmpty());
    EXPECT_EQ(pf::x(chooser), 960);

    list.clear();
    show(QString());
    EXPECT_TRUE(pf::subviews(chooser).isEmpty()) << "an empty list: only the dimmed layer";
    ASSERT_TRUE(ui::tap(chooser));
    advance(1);
    EXPECT_TRUE(owner.reports.isEmpty());
    EXPECT_EQ(pf::x(chooser), 960);
}

TEST_F(ChoseConsViewTest, WithoutADelegateRowTapsAreIgnored) {
    // With no delegate, a row tap neither moves the tick nor closes the panel.
    chooser->setQXConseConsdelegate(nullptr);
    show(QStringLiteral("0101234567"));
    ASSERT_TRUE(ui::tap(rowButton(2)));
    advance(1);
    EXPECT_EQ(ticked(), QList<int>{0});
    EXPECT_EQ(pf::x(chooser), 0) << "stays open";
}

TEST_F(ChoseConsViewTest, MoreThanFiveNumbersScrollInsideTheList) {
    // Adds four rows, seven in all.
    for (int i = 3; i < 7; ++i) list << record(QStringLiteral("010000000%1").arg(i), QStringLiteral("客户"));
    show(QString());
    auto* scroll = qobject_cast<pf::ScrollView*>(pf::subviews(chooser).value(0));
    ASSERT_TRUE(scroll);
    EXPECT_EQ(pf::height(scroll), 200);
    // Seven rows of 40 give 280 of content in a view 200 high, leaving 80 to scroll.
    EXPECT_EQ(scroll->contentSize(), QSizeF(300, 280));
    EXPECT_EQ(scroll->maximumOffset(), QPointF(0, 80));
}

// A report still waiting goes with the panel, and a gone owner hears nothing.
TEST_F(ChoseConsViewTest, AWaitingReportEndsWithThePanelAndItsOwner) {
    show(QStringLiteral("0101234567"));
    auto gone = std::make_unique<Owner>();
    chooser->setQXConseConsdelegate(gone.get());
    ASSERT_TRUE(ui::tap(rowButton(1)));
    // The owner is destroyed while its report is still waiting.
    gone.reset();
    advance(0.3);
    EXPECT_EQ(pf::x(chooser), 960) << "slides out all the same";

    chooser->setQXConseConsdelegate(&owner);
    show(QStringLiteral("0101234567"));
    ASSERT_TRUE(ui::tap(rowButton(2)));
    // Counts pending timers on the test clock, so the deletion below can be shown to cancel the
    // one the tap started.
    const int waiting = clock().pendingTimers();
    QPointer<QXChoseConsView> panel = chooser;
    delete host; // the owner's view goes, and the panel with it
    EXPECT_TRUE(panel.isNull());
    // The report timer belonged to the panel and was removed with it.
    EXPECT_EQ(clock().pendingTimers(), waiting - 1);
    advance(1);
    EXPECT_TRUE(owner.reports.isEmpty());
}
