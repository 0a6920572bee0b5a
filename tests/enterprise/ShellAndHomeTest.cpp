/*
 * Drives the enterprise shell: a five-tab bar controller built by EnterprisePages::makeShell and
 * presented over the fixture's root, whose first tab is a navigation controller holding the home
 * page. The home page asks the double for the account's customer list and then for the chosen
 * customer's figures. The tests read the session, the request bodies from sent() and labels found
 * by object name to check that figures, bar titles and gauges always belong to the customer the
 * session has selected. openShell must run before home(), and figuresShown waits until the home
 * page's model carries a given year load.
 */
#include <QFontMetricsF>
#include <QJsonArray>
#include "AppDelegate.h"
#include "BaseTopView.h"
#include "BillSelectView.h"
#include "BillVC.h"
#include "BillVM.h"
#include "EnterpriseDemoService.h"
#include "EnterpriseFixture.h"
#include "EnterprisePages.h"
#include "Font.h"
#include "Label.h"
#include "MYTabBar.h"
#include "MYTabBarButton.h"
#include "MYTabBarController.h"
#include "MainVC.h"
#include "MainVM.h"
#include "NavigationController.h"
#include "ProgressHUD.h"
#include "QXTool.h"
#include "ScrollView.h"
#include "TableView.h"
#include "ViewFrame.h"
#include "Toast.h"
#include "UIMeterView.h"
#include "View.h"

namespace {

class ShellAndHomeTest : public EnterpriseFixture {
protected:
    MYTabBarController* openShell() {
        // The static_cast takes makeShell's result to be a MYTabBarController.
        shell = static_cast<MYTabBarController*>(EnterprisePages::makeShell());
        root->presentViewController(shell, false);
        return shell;
    }
    MainVC* home() const {
        auto* nav = qobject_cast<pf::NavigationController*>(shell->viewControllers().value(0));
        // Returns null when tab 0 is not a navigation controller or its first page is not a
        // MainVC.
        return nav ? qobject_cast<MainVC*>(nav->viewControllers().value(0)) : nullptr;
    }
    bool figuresShown(const QString& yearLoad) {
        return waitUntil([this, yearLoad] { return home()->realtimeModel() && home()->realtimeModel()->year_power_load == yearLoad; });
    }
    // Builds stored figures with a chosen balance and year load. month_time is not a date, so its
    // label is expected to stay empty.
    static RealtimeModel figures(const QString& balance, const QString& year) {
        RealtimeModel m;
        m.account_balance = balance;
        m.year_power_load = year;
        m.month_power_load = "80";
        m.day_power_load = "3";
        m.year_time = "2026-01-02 13:04:05";
        m.month_time = "not a date";
        return m;
    }

    MYTabBarController* shell = nullptr;
};

} // namespace

TEST_F(ShellAndHomeTest, FiveDrawnTabsSelectTheirPages) {
    openShell();
    ASSERT_NE(shell->myTabBar(), nullptr);
    const auto& buttons = shell->myTabBar()->btnArray();
    ASSERT_EQ(buttons.size(), 5);
    QStringList titles;
    for (MYTabBarButton* b : buttons) titles << b->title();
    EXPECT_EQ(titles, QStringList({"首页", "新闻", "服务", "电费", "我"}));
    EXPECT_EQ(shell->selectedIndex(), 0);
    EXPECT_TRUE(buttons[0]->isSelected());
    // The centre tab's image stands 8 points above the bar; the others 26 x 26 at 4 points.
    EXPECT_EQ(buttons[2]->imageRectForContentRect(QRectF(0, 0, 64, 49)).y(), -8);
    // Image x = (64 - 26) / 2 = 19. The title starts below it at 4 + 26 = 30 and is 49 - 30 = 19
    // high.
    EXPECT_EQ(buttons[1]->imageRectForContentRect(QRectF(0, 0, 64, 49)), QRectF(19, 4, 26, 26));
    EXPECT_EQ(buttons[1]->titleRectForContentRect(QRectF(0, 0, 64, 49)), QRectF(19, 30, 26, 19));

    for (int i : {4, 2, 0}) {
        // pressed is emitted directly, since the tabs switch on touch down rather than on release.
        emit buttons[i]->pressed(); // selected on touch down
        EXPECT_EQ(shell->selectedIndex(), i);
        EXPECT_TRUE(buttons[i]->isSelected());
    }
    // Selecting in code also moves the drawn selection off the first button.
    shell->setSelectedAtIndex(3);
    EXPECT_EQ(shell->selectedIndex(), 3);
    EXPECT_FALSE(buttons[0]->isSelected());
}

TEST_F(ShellAndHomeTest, HomeFetchesTheListThenTheChosenCustomersFigures) {
    // The session starts with two customers and index 1 chosen; the double's list then replaces
    // them with three.
    session().setConsModels(QList<ConsModel>{ConsModel{"甲", "1", "1", "a"}, ConsModel{"乙", "2", "1", "b"}});
    session().setSelectedCons(1);
    openShell();
    ASSERT_TRUE(figuresShown("956.1"));
    EXPECT_EQ(sent(MainVM::kConsPath).value(0), QJsonObject({{"account_id", kPhone}}));
    // Exactly one figures request is sent, for the customer at index 1 of the new list rather than
    // of the stored one.
    EXPECT_EQ(sent(MainVM::kRealtimePath), QList<QJsonObject>{QJsonObject({{"cons_no", "3300100002"}})});
    EXPECT_EQ(home()->topView()->titleLabel()->text(), "杭州明湖纺织有限公司(3300100002)");
    EXPECT_EQ(home()->topView()->locationLabel()->text(), "杭州市萧山区北干街道明湖路16号");
    EXPECT_EQ(session().consModels()->size(), 3);
    EXPECT_EQ(session().realtimeModel()->account_balance, "86.3");
    EXPECT_EQ(ui::text("yearLabel"), "956.1");
    EXPECT_EQ(ui::text("monthLabel"), "80.4");
    EXPECT_EQ(ui::text("dayLabel"), "2.7");
    EXPECT_EQ(ui::text("dayTime"), "2026.12.12/14:15");
    // Both gauges take the account balance from the reply.
    EXPECT_EQ(home()->view1()->value(), 86.3);
    EXPECT_EQ(home()->view2()->value(), 86.3);
    // The gauges keep their fixed caption and unit.
    EXPECT_EQ(home()->view1()->tipsLabel()->text(), "截止5.23 13:00");
    EXPECT_EQ(home()->view2()->unitLabel()->text(), "剩余电费(万元)");
    // 568 - 64 - 64 - 49 + 1 = 392.
    EXPECT_EQ(home()->scrollHeight(), 568 - 64 - 64 - 49 + 1);
    EXPECT_EQ(home()->topSpace(), 10);
}

TEST_F(ShellAndHomeTest, StoredFiguresShowAtOnceAndUnreadableOnesStayUnknown) {
    session().setConsModels(QList<ConsModel>{ConsModel{"云帆", "3300100001", "1", "文一西路"}});
    session().setRealtimeModel(figures("abc", "77"), "3300100001");
    // The list request is never answered, so only the stored figures can appear.
    service.script("POST", QString(sd::kEnterprisePath) + MainVM::kConsPath, sd::Reply::noAnswer());
    openShell();
    ASSERT_TRUE(home()->realtimeModel());
    EXPECT_EQ(ui::text("yearLabel"), "77");
    // The stored year time is reformatted with dots in the date and a slash before hour:minute,
    // and its seconds are dropped.
    EXPECT_EQ(ui::text("yearTime"), "2026.01.02/13:04");
    EXPECT_EQ(ui::text("monthTime"), "");
    // A balance that is no number is not known: no zero balance on the gauges.
    for (UIMeterView* gauge : {home()->view1(), home()->view2()}) {
        // An unreadable balance leaves the gauge at 0 with "--" as its text.
        EXPECT_EQ(gauge->value(), 0);
        EXPECT_EQ(gauge->textLabel()->text(), "--");
    }
    // Three clock units give any count-up animation time to run; the text must stay "--".
    advance(3);
    EXPECT_EQ(home()->view1()->textLabel()->text(), "--") << "no count-up replaces it";
    EXPECT_TRUE(sent(MainVM::kRealtimePath).isEmpty()) << "no figures are asked for before the list";
}

TEST_F(ShellAndHomeTest, FailuresShowTheServicesMessage) {
    service.script("POST", QString(sd::kEnterprisePath) + MainVM::kConsPath, sd::enterpriseExpiredReply(service));
    openShell();
    ASSERT_TRUE(waitUntil([] { return pf::Toast::current() == "登录已过期，请重新登录"; }));
    // The expired-login reply leaves the bar's title empty.
    EXPECT_EQ(home()->topView()->titleLabel()->text(), "");
}

TEST_F(ShellAndHomeTest, PickerRowsComeFromTheSessionWhenItOpens) {
    openShell();
    BaseTopView* bar = home()->topView();
    // First use: the bar was built before the list came.
    EXPECT_EQ(bar->selectView()->dataSource().size(), 0);
    ASSERT_TRUE(figuresShown("1280.6"));
    // Opening the picker rebuilds its rows from the session, marking the selected customer's
    // number.
    bar->topBtnClicked();
    const auto rows = bar->selectView()->dataSource();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].title, "3300100001");
    EXPECT_TRUE(rows[0].isSelected);
    EXPECT_FALSE(rows[2].isSelected);
    EXPECT_EQ(bar->selectView()->label()->text(), "选择用户编号");
    EXPECT_TRUE(bar->selectView()->isOpen());

    // A choice updates the session, the bar's title and the figures request straight away, before
    // the close delay runs out.
    bar->selectView()->setSelectIndexPath(2);
    EXPECT_EQ(session().selectedCons(), 2);
    EXPECT_EQ(bar->titleLabel()->text(), "浙江恒远物流有限公司(3300100003)");
    ASSERT_TRUE(figuresShown("402.8"));
    EXPECT_EQ(sent(MainVM::kRealtimePath).last(), QJsonObject({{"cons_no", "3300100003"}}));
    EXPECT_EQ(session().realtimeModel()->year_power_load, "402.8");
    advance(BillSelectView::kCloseDelay);
    EXPECT_FALSE(bar->selectView()->isOpen());
}

TEST_F(ShellAndHomeTest, RepliesForACustomerNoLongerChosenAreDropped) {
    openShell();
    ASSERT_TRUE(figuresShown("1280.6"));
    // Two choices in a row: only the reply to the latest one counts.
    home()->topView()->topBtnClicked();
    home()->topView()->selectView()->setSelectIndexPath(1);
    home()->topView()->selectView()->setSelectIndexPath(2);
    // Three requests in all: the first load and one for each choice. Only the figures for the last
    // choice may show.
    ASSERT_TRUE(waitUntil([this] { return sent(MainVM::kRealtimePath).size() == 3; }));
    ASSERT_TRUE(figuresShown("402.8"));
    // A reply that comes after another page chose a different customer.
    session().setSelectedCons(1);
    home()->getRealTimeData();
    // The choice changes again before the reply to the request for customer 1 arrives; advance(0)
    // only lets queued work run.
    session().setSelectedCons(0);
    advance(0);
    ASSERT_TRUE(waitUntil([this] { return sent(MainVM::kRealtimePath).size() == 4; }));
    ASSERT_TRUE(waitUntil([this] { return transfersEnded(home()); }));
    // The late reply is dropped, so both the page's and the session's figures stay as they were.
    EXPECT_EQ(home()->realtimeModel()->year_power_load, "402.8");
    EXPECT_EQ(session().realtimeModel()->year_power_load, "402.8");
}

TEST_F(ShellAndHomeTest, ASecondAccountDoesNotSeeTheFirstOnesFigures) {
    openShell();
    ASSERT_TRUE(figuresShown("1280.6"));
    root->dismissViewController(false);
    session().setPhone("13900139000");
    // Changing the phone hides the previous account's stored figures.
    EXPECT_EQ(session().realtimeModel(), std::nullopt);
    openShell();
    EXPECT_FALSE(home()->realtimeModel()) << "nothing of the first account shows before the reply";
    ASSERT_TRUE(figuresShown("210.5"));
    session().setPhone(kPhone);
    // Switching back to the first phone brings back its stored figures.
    EXPECT_EQ(session().realtimeModel()->year_power_load, "1280.6");
}

// The sub-pages the shell's pages lead to, as the application registers them.
TEST_F(ShellAndHomeTest, HomeAndServicePagesLeadToTheirSubPages) {
    // Registers the sub-pages, so the buttons below have pages to open.
    EnterprisePages::registerPages(AppDelegate::App()->hub());
    openShell();
    auto* homeNav = qobject_cast<pf::NavigationController*>(shell->viewControllers().value(0));
    const struct { const char* button; const char* page; } homeButtons[] = {
        {"consumptionBtn", "DianLiangVC"}, {"loadBtn", "FuHeVC"}, {"billBtn", "BillVC"}};
    auto* scroll = ui::find<pf::ScrollView>(QStringLiteral("mainScroll"));
    ASSERT_TRUE(scroll);
    // Scrolls to the bottom, so the buttons placed there can be tapped.
    scroll->setContentOffset(QPointF(0, scroll->contentSize().height() - pf::frame(scroll).height()));
    for (const auto& b : homeButtons) {
        ASSERT_TRUE(ui::tap(QString::fromLatin1(b.button))) << b.button;
        runUntilIdle();
        EXPECT_STREQ(homeNav->topViewController()->metaObject()->className(), b.page);
        // Waits for the pushed page's own request to end before popping it.
        ASSERT_TRUE(waitUntil([] { return !pf::ProgressHUD::isVisible(); })); // the page's own request ends
        homeNav->popViewController(false);
        runUntilIdle();
    }
    shell->setSelectedIndex(2);
    runUntilIdle();
    auto* serviceNav = qobject_cast<pf::NavigationController*>(shell->viewControllers().value(2));
    const struct { const char* button; const char* page; } serviceButtons[] = {
        {"faultBtn", "FaultVC"}, {"faultListBtn", "FaultListVC"}};
    for (const auto& b : serviceButtons) {
        ASSERT_TRUE(ui::tap(QString::fromLatin1(b.button))) << b.button;
        runUntilIdle();
        EXPECT_STREQ(serviceNav->topViewController()->metaObject()->className(), b.page);
        ASSERT_TRUE(waitUntil([] { return !pf::ProgressHUD::isVisible(); }));
        serviceNav->popViewController(false);
        runUntilIdle();
    }
}

// The figures on the home page are always those of the customer its bar names: a customer
// whose figures do not come shows "--", never the previous customer's, and stored figures
// carry the customer they are of.
TEST_F(ShellAndHomeTest, FiguresShownAreAlwaysThoseOfTheCustomerInTheBar) {
    const QString path = QString(sd::kEnterprisePath) + MainVM::kRealtimePath;
    const QString network = QString::fromUtf8(QXTool::kNetworkFailureText);
    struct Case { const char* what; sd::Reply reply; double timeOut; QString toast; };
    // "no answer" moves the clock 20 units to pass the request time-out; "no figures" is a
    // successful reply with an empty list and expects no toast.
    const Case cases[] = {
        {"server error page", sd::Reply::withStatus(500, "<html>Internal Server Error</html>"), 0, network},
        {"refused", sd::enterpriseReply(service, sd::enterpriseRefused("用户编号不存在")), 0, "用户编号不存在"},
        {"no figures", sd::enterpriseReply(service, sd::enterpriseOk(QJsonArray{})), 0, ""},
        {"no answer", sd::Reply::noAnswer(), 20, network},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts from customer 0 with its figures shown and stored.
        session().setSelectedCons(0);
        openShell();
        ASSERT_TRUE(figuresShown("1280.6"));
        ASSERT_TRUE(waitUntil([this] { return !sent(MainVM::kRealtimePath).isEmpty() && transfersEnded(home()); }));
        pf::Toast::reset();
        // Only the next figures reply is scripted, the one for the customer about to be chosen.
        service.script("POST", path, c.reply, 1);
        const int held = service.unanswered();
        home()->topView()->topBtnClicked();
        ASSERT_TRUE(ui::tap(ui::find("consSelectRow1", home()->topView()->selectView())));
        // The time-out's abort must not beat the request to the double.
        if (c.timeOut > 0) {
            ASSERT_TRUE(waitUntil([&] { return service.unanswered() > held; }));
        }
        // For the cases with a time-out, the wait above has already made sure the request is
        // pending at the double.
        advance(c.timeOut);
        ASSERT_TRUE(waitUntil([this] { return transfersEnded(home()); }));
        // The bar names the newly chosen customer even though its figures failed.
        EXPECT_EQ(home()->topView()->titleLabel()->text(), "杭州明湖纺织有限公司(3300100002)");
        for (const char* label : {"yearLabel", "monthLabel", "dayLabel"})
            EXPECT_EQ(ui::text(ui::find(label, home()->view())), "--") << label;
        EXPECT_EQ(ui::text(ui::find("yearTime", home()->view())), "");
        for (UIMeterView* gauge : {home()->view1(), home()->view2()}) {
            EXPECT_EQ(gauge->value(), 0);
            EXPECT_EQ(gauge->textLabel()->text(), "--") << "not a balance of zero";
        }
        // No model is kept, so no figures of the previous customer remain on the page.
        EXPECT_FALSE(home()->realtimeModel());
        if (c.toast.isEmpty()) EXPECT_EQ(pf::Toast::shown(), QStringList());
        else EXPECT_TRUE(pf::Toast::shown().contains(c.toast)) << pf::Toast::shown().join("|").toStdString();
        // The first customer's stored figures survive, and nothing is stored for the second.
        EXPECT_EQ(session().realtimeModelOf("3300100001")->year_power_load, "1280.6");
        EXPECT_EQ(session().realtimeModelOf("3300100002"), std::nullopt);
        root->dismissViewController(false);
    }

    // Opened again with the second customer chosen, before any answer: the first one's stored
    // figures do not show under its name.
    service.script("POST", QString(sd::kEnterprisePath) + MainVM::kConsPath, sd::Reply::noAnswer());
    openShell();
    EXPECT_EQ(home()->topView()->titleLabel()->text(), "杭州明湖纺织有限公司(3300100002)");
    // The first customer's stored year load must not appear under the second customer's name.
    EXPECT_NE(ui::text(ui::find("yearLabel", home()->view())), "1280.6");
    EXPECT_FALSE(home()->realtimeModel());
}

// A customer chosen in the bar of another page shows in that bar, that page asks again for
// it, and the home page shows it (and its figures) when it appears again.
TEST_F(ShellAndHomeTest, ACustomerChosenOnAnyPageShowsInEveryBar) {
    EnterprisePages::registerPages(AppDelegate::App()->hub());
    openShell();
    ASSERT_TRUE(figuresShown("1280.6"));
    // Tab 3's navigation controller holds the bills page.
    shell->setSelectedAtIndex(3);
    auto* nav = qobject_cast<pf::NavigationController*>(shell->selectedViewController());
    auto* bills = qobject_cast<BillVC*>(nav->topViewController());
    ASSERT_NE(bills, nullptr);
    ASSERT_TRUE(waitUntil([bills] { return transfersEnded(bills) && !bills->billDataSource().isEmpty(); }));
    // The bill request is held unanswered, so the empty list checked below comes from clearing,
    // not from a new reply.
    service.script("POST", QString(sd::kEnterprisePath) + BillVM::kBillPath, sd::Reply::noAnswer(), 1);
    bills->topView()->topBtnClicked();
    ASSERT_TRUE(ui::tap(ui::find("consSelectRow2", bills->topView()->selectView())));
    EXPECT_EQ(bills->topView()->titleLabel()->text(), "浙江恒远物流有限公司(3300100003)");
    EXPECT_TRUE(bills->billDataSource().isEmpty()) << "the previous customer's bills go at once";
    // The pay request is waited on because the bill request may be sent before it.
    ASSERT_TRUE(waitUntil([this] { return sent(BillVM::kPayPath).last().value("cons_no") == "3300100003"; }));
    EXPECT_EQ(sent(BillVM::kBillPath).last().value("cons_no"), "3300100003");

    shell->setSelectedAtIndex(0);
    // The home page picks up the new customer as soon as it shows again, with "--" until its
    // figures arrive.
    EXPECT_EQ(home()->topView()->titleLabel()->text(), "浙江恒远物流有限公司(3300100003)");
    EXPECT_EQ(ui::text(ui::find("yearLabel", home()->view())), "--");
    ASSERT_TRUE(figuresShown("402.8"));
    EXPECT_EQ(sent(MainVM::kRealtimePath).last(), QJsonObject({{"cons_no", "3300100003"}}));
}

// The bar's line keeps the customer number whole: a long line takes a smaller type, and a
// name too long even so gives way.
TEST_F(ShellAndHomeTest, TheCustomerNumberShowsWholeInTheBar) {
    const QString longName = "杭州市余杭区未来科技城智能装备制造产业园发展有限公司";
    const struct { QString name; bool whole; } cases[] = {
        {"甲", true}, {"杭州云帆机械有限公司", true}, {"浙江恒远物流有限公司", true}, {longName, false}};
    service.script("POST", QString(sd::kEnterprisePath) + MainVM::kConsPath, sd::Reply::noAnswer());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        session().setConsModels(QList<ConsModel>{ConsModel{c.name, "3300100001", "1", "文一西路"}});
        openShell();
        pf::Label* line = home()->topView()->titleLabel();
        // The whole line must fit inside the label's width at whatever font size it ended up with.
        EXPECT_LE(QFontMetricsF(line->font()).horizontalAdvance(line->text()), pf::width(line));
        // The font may shrink, but never below the bold system font at kSmallestTitleSize.
        EXPECT_GE(line->font().pixelSize(), pf::boldSystemFont(BaseTopView::kSmallestTitleSize).pixelSize());
        if (c.whole) {
            EXPECT_EQ(line->text(), c.name + "(3300100001)");
        } else {
            // A name too long even at the smallest size is cut with an ellipsis, keeping the
            // number in parentheses intact.
            EXPECT_TRUE(line->text().endsWith(QString::fromUtf8("…(3300100001)"))) << line->text().toStdString();
            EXPECT_TRUE(line->text().startsWith(c.name.left(4)));
        }
        root->dismissViewController(false);
    }
}
