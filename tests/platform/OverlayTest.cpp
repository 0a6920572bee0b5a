// Alerts, transient messages and the progress overlay on the window.
#include <QPointer>
#include "QxTest.h"
#include "QtPrinters.h"
#include "AlertPanel.h"
#include "AlertView.h"
#include "Button.h"
#include "ProgressHUD.h"
#include "Toast.h"
#include "Touch.h"
#include "View.h"
#include "ViewController.h"
#include "Window.h"

namespace {
// Each test has a shown window whose root page holds one button; clicks counts its touch-ups, so a
// tap on it tells whether an overlay covers the page.
class OverlayTest : public QxTest {
protected:
    pf::Window window;
    pf::ViewController page;
    pf::Button* button = nullptr;
    int clicks = 0;
    void SetUp() override {
        QxTest::SetUp();
        window.makeKeyAndVisible();
        window.setRootViewController(&page);
        button = new pf::Button(QRectF(100, 250, 120, 60), page.view());
        button->onTouchUpInside(&page, [this] { ++clicks; });
    }
};
}

TEST_F(OverlayTest, AlertsAreListedShownAndAnsweredWithTheButtonIndex) {
    QList<int> answers;
    QObject listener;
    pf::AlertView::show("信息提示", "连接网络失败,请检查网络设置", {"确定"});
    pf::AlertView::show("提示信息", "是否退出?", {"取消", "确定"}, &listener, [&](int i) { answers << i; });
    // ui::alerts lists each alert as title|message|buttons, with the buttons joined by commas,
    // oldest first.
    EXPECT_EQ(ui::alerts(), (QStringList{"信息提示|连接网络失败,请检查网络设置|确定", "提示信息|是否退出?|取消,确定"}));

    // The topmost alert's panel covers the page: its buttons take the touch, the page's do not.
    EXPECT_FALSE(pf::Touch::tap(button));
    // The panel belongs to the alert shown last, the topmost one.
    auto* panel = pf::AlertPanel::panelFor(pf::AlertView::topmost());
    ASSERT_TRUE(panel);
    // One alert is drawn at a time: the one under it waits, hidden, and comes back.
    QPointer<QWidget> under = pf::AlertPanel::panelFor(pf::AlertView::visibleAlerts().first());
    ASSERT_TRUE(under);
    EXPECT_TRUE(pf::isShown(panel));
    EXPECT_FALSE(pf::isShown(under));
    // Button 1 is the second one, so the listener gets index 1 and the topmost alert closes.
    EXPECT_TRUE(ui::tap(panel->findChild<QWidget*>("_pf_alertButton1")));
    EXPECT_EQ(answers, QList<int>{1});
    EXPECT_EQ(ui::alerts().size(), 1);
    EXPECT_TRUE(under && pf::isShown(under));

    // Presses button 0 of the remaining alert, which has no listener; after the idle run no alert
    // is left and the page takes taps again.
    EXPECT_TRUE(ui::pressAlert(0));
    runUntilIdle();
    EXPECT_TRUE(ui::alerts().isEmpty());
    EXPECT_TRUE(ui::tap(button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(OverlayTest, ListenerWhoseContextIsGoneIsNotCalled) {
    int calls = 0;
    auto* context = new QObject;
    // The listener is tied to context, so deleting context first leaves calls at 0.
    pf::AlertView::show("t", "m", {"确定"}, context, [&](int) { ++calls; });
    delete context;
    EXPECT_TRUE(ui::pressAlert(0));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ui::alerts().isEmpty()); // the alert still closes
}

TEST_F(OverlayTest, AlertRaisedBeforeTheWindowShowsShowsWithIt) {
    // While the window is hidden the alert is recorded without a panel; showing the window builds
    // the panel, which then blocks the page button.
    window.hide();
    pf::AlertView::show("消息提示", "m", {"确定"});
    EXPECT_FALSE(pf::AlertPanel::panelFor(pf::AlertView::topmost()));
    window.makeKeyAndVisible();
    EXPECT_TRUE(pf::AlertPanel::panelFor(pf::AlertView::topmost()));
    EXPECT_FALSE(pf::Touch::tap(button));
}

TEST_F(OverlayTest, ToastLastsItsTimeOnTheClock) {
    // The first toast would last until 2.0 s; at 1.9 s a 1.0 s toast replaces it, so the display
    // ends at 2.9 s, and shown keeps both texts in order.
    pf::Toast::show("请输入手机号", 2.0);
    EXPECT_EQ(pf::Toast::current(), "请输入手机号");
    EXPECT_TRUE(window.findChild<QWidget*>("_pf_toast"));
    advance(1.9);
    EXPECT_EQ(pf::Toast::current(), "请输入手机号");
    pf::Toast::show("已发送", 1.0); // the next one replaces it and brings its own time
    advance(0.5);
    EXPECT_EQ(pf::Toast::current(), "已发送");
    advance(0.5);
    EXPECT_EQ(pf::Toast::current(), "");
    EXPECT_FALSE(window.findChild<QWidget*>("_pf_toast"));
    EXPECT_EQ(pf::Toast::shown(), (QStringList{"请输入手机号", "已发送"}));
    EXPECT_TRUE(ui::tap(button)); // a toast never blocks the page
}

TEST_F(OverlayTest, ProgressHudBlocksThePageUntilDismissed) {
    pf::ProgressHUD::show("加载中");
    EXPECT_TRUE(pf::ProgressHUD::isVisible());
    EXPECT_EQ(pf::ProgressHUD::text(), "加载中");
    EXPECT_FALSE(pf::Touch::tap(button));
    // A second show while the overlay is up only changes its text and leaves one overlay named
    // _pf_progress, yet showCount counts both calls.
    pf::ProgressHUD::show("请稍候");
    EXPECT_EQ(pf::ProgressHUD::text(), "请稍候");
    EXPECT_EQ(window.findChildren<QWidget*>("_pf_progress").size(), 1);
    pf::ProgressHUD::dismiss();
    runUntilIdle();
    EXPECT_FALSE(pf::ProgressHUD::isVisible());
    EXPECT_EQ(pf::ProgressHUD::showCount(), 2);
    EXPECT_TRUE(ui::tap(button));
    EXPECT_EQ(clicks, 1);
}

// A dismiss and a new show in the same turn must leave one visible overlay after the idle run, and
// it still blocks the page.
TEST_F(OverlayTest, ProgressHudShownAgainRightAfterItsDismissalIsOnScreen) {
    pf::ProgressHUD::show("加载中");
    pf::ProgressHUD::dismiss();
    pf::ProgressHUD::show("请稍候"); // the next request of a chain, in the same turn
    runUntilIdle();
    const auto overlays = window.findChildren<QWidget*>("_pf_progress");
    ASSERT_EQ(overlays.size(), 1);
    EXPECT_TRUE(overlays[0]->isVisible());
    EXPECT_FALSE(pf::Touch::tap(button));
    EXPECT_EQ(clicks, 0);
}
