/*
 * Tests the tab bar and navigation containers inside a 320×568 window. Pages log their appearance
 * callbacks into a shared list, so each expected list pins the order of the will and did calls. A
 * gate delegate records which pages a tab tap asked about and refuses the listed ones. The fixture
 * keeps one window and one root page; showRoot replaces both. Frames below follow from a 20-point
 * top area, a 44-point navigation bar and a 49-point tab bar.
 */
#include <QFontMetricsF>
#include <QPointer>
#include <QStringList>
#include "Animation.h"
#include "BarButtonItem.h"
#include "Button.h"
#include "Label.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "QxTest.h"
#include "TabBar.h"
#include "TabBarButton.h"
#include "TabBarController.h"
#include "Touch.h"
#include "View.h"
#include "ViewFrame.h"
#include "Window.h"

namespace {

// A page that writes its appearance calls into a shared log.
class LoggingPage : public pf::ViewController {
public:
    LoggingPage(const QString& name, QStringList* log) : name_(name), log_(log) { setTitle(name); }
    int loads = 0;

protected:
    // Counts view loads, showing when a page's view is first built.
    void viewDidLoad() override { ++loads; }
    void viewWillAppear(bool) override { log_->append(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { log_->append(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override { log_->append(name_ + ".willDisappear"); }
    void viewDidDisappear(bool) override { log_->append(name_ + ".didDisappear"); }

private:
    QString name_;
    QStringList* log_;
};

class Gate : public QObject, public pf::TabBarControllerDelegate {
public:
    QList<pf::ViewController*> refused;
    QList<pf::ViewController*> asked;
    // Records every page asked about and allows all but the refused ones.
    bool tabBarController(pf::TabBarController*, pf::ViewController* page) override {
        asked.append(page);
        return !refused.contains(page);
    }
};

class ContainerTest : public QxTest {
protected:
    void TearDown() override {
        window.reset();
        // root is a QPointer, so it reads null once the page is gone and the delete does nothing.
        delete root.data(); // the window does not own its root page; containers own theirs
        QxTest::TearDown();
    }
    void showRoot(pf::ViewController* page) {
        window.reset();
        // Deleting the old root only when it differs keeps showRoot on the same page from
        // destroying what it is about to show.
        if (root != page) delete root.data();
        root = page;
        window = std::make_unique<pf::Window>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
    }
    std::unique_ptr<pf::Window> window;
    QPointer<pf::ViewController> root;
    QStringList log;
};

} // namespace

TEST_F(ContainerTest, TabsAskTheGateAndBuildPagesWhenFirstShown) {
    auto* tabs = new pf::TabBarController;
    auto* a = new LoggingPage("a", &log);
    auto* b = new LoggingPage("b", &log);
    auto* c = new LoggingPage("c", &log);
    tabs->setViewControllers({a, b, c});
    Gate gate;
    gate.refused = {b};
    tabs->setDelegate(&gate);
    pf::TabBarItem item{"账单", {}, {}, {}, QColor(1, 2, 3)};
    tabs->setTabBarItem(2, item);
    showRoot(tabs);
    EXPECT_EQ(a->loads, 1);
    EXPECT_EQ(c->loads, 0) << "built when first shown";
    // The tab bar takes the bottom 49 points, so the selected page gets 568 − 49 = 519.
    EXPECT_EQ(pf::frame(a->view()), QRectF(0, 0, 320, 519));
    EXPECT_EQ(pf::frame(tabs->tabBar()), QRectF(0, 519, 320, 49));
    EXPECT_EQ(tabs->tabBar()->button(2)->currentTitle(), "账单");

    log.clear();
    ASSERT_TRUE(ui::tap(tabs->tabBar()->button(1)));
    // b was refused, so no appearance calls are logged.
    EXPECT_EQ(tabs->selectedIndex(), 0) << "the gate refused";
    EXPECT_TRUE(log.isEmpty());
    ASSERT_TRUE(ui::tap(tabs->tabBar()->button(2)));
    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_EQ(log, (QStringList{"a.willDisappear", "c.willAppear", "a.didDisappear", "c.didAppear"}));
    EXPECT_TRUE(tabs->tabBar()->button(2)->isSelected());
    EXPECT_EQ(tabs->tabBar()->button(2)->currentTitleColor(), QColor(1, 2, 3));
    EXPECT_FALSE(pf::isShown(a->view()));

    // Selecting in code skips the gate, so it was asked only about b and c, from the two taps.
    tabs->setSelectedIndex(1); // in code: no question
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(gate.asked, (QList<pf::ViewController*>{b, c}));
    tabs->setTabBarHidden(true);
    // With the tab bar hidden, the page takes the full height.
    EXPECT_EQ(pf::frame(b->view()), QRectF(0, 0, 320, 568));
    EXPECT_FALSE(pf::isShown(tabs->tabBar()));
}

TEST_F(ContainerTest, NavigationPushesAndPopsWithAppearanceAndItems) {
    auto* first = new LoggingPage("first", &log);
    auto* nav = new pf::NavigationController(first);
    showRoot(nav);
    auto* title = new pf::Label(QRectF(0, 0, 80, 30));
    pf::NavigationItem::of(first)->setTitleView(title);
    auto* menu = new pf::Button(QRectF(0, 0, 30, 30));
    pf::NavigationItem::of(first)->setLeftBarButtonItem(new pf::BarButtonItem(menu));
    EXPECT_EQ(pf::centerX(title), 160.0);
    // The bar starts at y 20 and is 44 tall, so a 30-tall item is centred at 20 + 7 = 27, 8 points
    // in from the left.
    EXPECT_EQ(pf::frame(menu), QRectF(8, 27, 30, 30));
    EXPECT_FALSE(pf::isShown(nav->navigationBar()->backButton()));

    log.clear();
    QPointer<LoggingPage> second = new LoggingPage("second", &log);
    nav->pushViewController(second, true);
    EXPECT_EQ(nav->topViewController(), second.data());
    // Animations are off, so the whole sequence has run when push returns: both will calls first,
    // then both did calls.
    EXPECT_EQ(log, (QStringList{"first.willDisappear", "second.willAppear", "first.didDisappear", "second.didAppear"}));
    EXPECT_FALSE(pf::isShown(title)) << "the item of the page below leaves the bar";
    EXPECT_TRUE(pf::isShown(nav->navigationBar()->backButton()));
    EXPECT_EQ(nav->navigationBar()->titleLabel()->text(), "second");
    pf::Button* back = nav->navigationBar()->backButton();
    // The back button shows the title of the page below.
    EXPECT_EQ(back->currentTitle().trimmed(), "first");
    // A chevron as tall as the bar's capitals beside the title, in a corner a finger can hit.
    const QFontMetricsF bar(back->font());
    EXPECT_GE(back->imageRect().height(), bar.capHeight());
    EXPECT_LE(back->imageRect().height(), back->font().pixelSize() * 1.3);
    EXPECT_LT(back->imageRect().right(), back->titleRect().left() + 0.5);
    EXPECT_GE(pf::width(back), 44);
    EXPECT_GE(pf::height(back), 44);
    EXPECT_EQ(pf::frame(back).topLeft(), QPointF(0, 20));
    // Hit testing must find nothing blocking a touch at (2, 22) on the button whose corner is at
    // (0, 20).
    EXPECT_TRUE(pf::Touch::whyUntouchableAt(back, QPointF(2, 22)).isEmpty()) << "the whole corner takes the finger";

    log.clear();
    ASSERT_TRUE(ui::tap(nav->navigationBar()->backButton()));
    EXPECT_EQ(nav->topViewController(), first);
    EXPECT_EQ(log, (QStringList{"second.willDisappear", "first.willAppear", "second.didDisappear", "first.didAppear"}));
    EXPECT_TRUE(pf::isShown(title));
    // runUntilIdle lets deferred deletion of the popped page run before the pointer is checked.
    runUntilIdle();
    EXPECT_TRUE(second.isNull()) << "a popped page the container owned goes";
    EXPECT_EQ(nav->popViewController(false), nullptr) << "the root stays";
}

TEST_F(ContainerTest, PagesSitUnderATranslucentBarAndBelowAnOpaqueOne) {
    auto* page = new pf::ViewController;
    auto* nav = new pf::NavigationController(page);
    showRoot(nav);
    EXPECT_TRUE(nav->navigationBar()->isTranslucent());
    EXPECT_EQ(pf::frame(page->view()), QRectF(0, 0, 320, 568));
    QPixmap opaque(4, 4);
    opaque.fill(Qt::red);
    nav->navigationBar()->setBackgroundImage(opaque);
    EXPECT_FALSE(nav->navigationBar()->isTranslucent());
    // An opaque background makes the bar non-translucent, so the page starts below it at 64 with
    // 568 − 64 = 504 left; a transparent image restores the full-screen frame.
    EXPECT_EQ(pf::frame(page->view()), QRectF(0, 64, 320, 504));
    QPixmap clear(4, 4);
    clear.fill(Qt::transparent);
    nav->navigationBar()->setBackgroundImage(clear);
    EXPECT_EQ(pf::frame(page->view()), QRectF(0, 0, 320, 568));
}

TEST_F(ContainerTest, PagesThatHideTheBottomBarHideItWhilePushed) {
    auto* tabs = new pf::TabBarController;
    // This local root shadows the fixture member; showRoot still stores tabs as the fixture's
    // root.
    auto* root = new pf::ViewController;
    auto* nav = new pf::NavigationController(root);
    tabs->setViewControllers({nav, new pf::ViewController});
    showRoot(tabs);
    auto* detail = new pf::ViewController;
    pf::NavigationItem::of(detail)->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, false);
    EXPECT_TRUE(tabs->isTabBarHidden());
    // The pushed detail hides the tab bar, so the navigation container grows from 519 to 568 and
    // shrinks back on pop.
    EXPECT_EQ(pf::height(nav->view()), 568.0);
    nav->popViewController(false);
    EXPECT_FALSE(tabs->isTabBarHidden());
    EXPECT_EQ(pf::height(nav->view()), 519.0);
    // of() finds the containers above a page.
    EXPECT_EQ(pf::TabBarController::of(root), tabs);
    EXPECT_EQ(pf::NavigationController::of(root), nav);
}

TEST_F(ContainerTest, ThePushedPageBringsItsBarItemAndHidesTheTabBarWithTheSlidesFirstMove) {
    auto* tabs = new pf::TabBarController;
    auto* root = new pf::ViewController;
    root->setTitle("root");
    auto* nav = new pf::NavigationController(root);
    tabs->setViewControllers({nav, new pf::ViewController});
    showRoot(tabs);
    pf::Animation::setEnabled(true);
    auto* detail = new pf::ViewController;
    detail->setTitle("detail");
    pf::NavigationItem::of(detail)->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, true);
    EXPECT_TRUE(pf::isShown(tabs->tabBar())) << "nothing changes before the slide moves";
    EXPECT_EQ(nav->navigationBar()->titleLabel()->text(), "root");
    EXPECT_GE(detail->view()->geometry().x(), 320) << "the page comes from the right";

    // A single 0.02-second step is the first frame of the slide. The detail has moved left of 320
    // but stays right of 200, and the tab bar and title change with that frame rather than at push
    // time.
    advance(0.02);
    const int x = detail->view()->geometry().x();
    EXPECT_LT(x, 320);
    EXPECT_GT(x, 200);
    EXPECT_FALSE(pf::isShown(tabs->tabBar())) << "with the first move";
    EXPECT_EQ(nav->navigationBar()->titleLabel()->text(), "detail");

    advance(pf::NavigationController::kPushDuration);
    // Once the push duration has passed, the detail fills the navigation container, which now
    // spans the whole 568 height.
    EXPECT_EQ(pf::frame(detail->view()), pf::bounds(nav->view())) << "the whole container, the tab bar gone";
    EXPECT_EQ(pf::height(nav->view()), 568.0);
    nav->popViewController(true);
    advance(pf::NavigationController::kPushDuration);
    EXPECT_TRUE(pf::isShown(tabs->tabBar()));
    // Turns animations back off before teardown.
    pf::Animation::setEnabled(false);
}
