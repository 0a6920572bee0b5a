/*
 * Tests the personal shell: a side menu that slides over the tab bar controller, four tabs, a
 * panel that prompts guests to log in, skins, and the entry into the enterprise shell. Each test
 * calls showShell with a session key, and the fixture shows the shell through the page hub. Every
 * page change the hub is asked for is also recorded in calls, so identifiers() and calls show
 * which page was requested and with which transition. Frames are in points on a 320 by 568 screen.
 * The menu is 256 wide; when closed it sits half off the left edge, and when open it pushes the
 * tab area 256 to the right. The literal guest key, a null key and an empty key all leave the
 * swipes inert.
 */
#include "Animation.h"
#include "AppDelegate.h"
#include "FirstViewController.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "LoginViewController.h"
#include "MYTabBarController.h"
#include "QXUserDefault.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "Paths.h"
#include "QXGuestPrompt.h"
#include "RootViewController.h"
#include "SecondViewController.h"
#include "ShellTestSupport.h"
#include "SwipeGestureRecognizer.h"
#include "TabBar.h"
#include "TabBarButton.h"
#include "TextField.h"
#include "Touch.h"
#include "UserDefaults.h"
#include "View.h"
#include "ViewFrame.h"

namespace {

// The blue and green skin colours, equal to SkinArt's kBlue and kGreen; checks compare exact RGB
// values read from solid images.
const QColor kBlue(37, 136, 214);
const QColor kGreen(78, 172, 53);
// The session key the shell treats as a guest; logout stores it as the current session key instead
// of clearing it.
const QString kGuest = QStringLiteral("passengerlogin");

// The menu's 1-point separators, top to bottom.
QList<QRectF> separators(QWidget* menu) {
    QList<QRectF> out;
    for (QWidget* v : pf::subviews(menu))
        if (pf::height(v) == 1) out << pf::frame(v);
    return out;
}

// Null when no panel is shown, which the guest tests use to see that the panel has closed.
QWidget* guestPanel() {
    auto* shell = qobject_cast<RootViewController*>(AppDelegate::App()->rootviewController());
    return pf::viewWithTag(shell->view(), RootViewController::kGuestPanelTag);
}

} // namespace

TEST_F(ShellTest, BuildsTheMenuAndTabsAtTheGivenFrames) {
    RootViewController* root = showShell();
    ASSERT_NE(root, nullptr);
    // Closed, the 256-wide menu is at x -128, so its centre sits on the screen's left edge and
    // half of it is hidden.
    EXPECT_EQ(pf::frame(menu()), QRectF(-128, 0, 256, 568));
    EXPECT_EQ(pf::centerX(menu()), 0.0);
    EXPECT_FALSE(root->isLeftMenuOpen());

    QWidget* header = pf::viewWithTag(menu(), RootViewController::kMenuHeaderTag);
    // 227.2 is 40 percent of the 568-point screen height.
    EXPECT_EQ(pf::frame(header), QRectF(0, 0, 256, 227.2));
    EXPECT_EQ(pf::backgroundColor(header), kBlue);
    // The 46-point avatar is centred across the menu: (256 - 46) / 2 = 105.
    EXPECT_EQ(pf::frame(pf::subviews(header).value(0)), QRectF(105, 90.6, 46, 46));
    EXPECT_EQ(ui::frame(RootViewController::kAccountLabelTag), QRectF(0, 141.6, 256, 40));
    EXPECT_EQ(ui::text(RootViewController::kAccountLabelTag), "13800138000");

    const int icons[] = {RootViewController::kBindingIconTag, RootViewController::kPasswordIconTag,
                         RootViewController::kSkinIconTag};
    // Entry rows are 61 points apart, and each separator lies 41 below its icon's top: 284 + 41 =
    // 325, 345 + 41 = 386, 406 + 41 = 447.
    const double tops[] = {284, 345, 406};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ui::frame(icons[i]), QRectF(23.4, tops[i], 30, 30)) << "entry " << i;
    EXPECT_EQ(separators(menu()), (QList<QRectF>{{0, 325, 256, 1}, {0, 386, 256, 1}, {0, 447, 256, 1}}));
    // The enterprise entry starts 20 points below the last separator (447 + 20 = 467) and ends at
    // 528, where the 40-point logout button begins and runs to the screen bottom at 568.
    EXPECT_EQ(ui::frame(ui::find("enterpriseEntry")), QRectF(0, 467, 256, 61));
    EXPECT_EQ(ui::frame(ui::find("pushToEnterprise")), QRectF(0, 0, 256, 41));
    EXPECT_EQ(ui::frame(ui::find("logOut")), QRectF(15, 528, 226, 40));
    EXPECT_EQ(ui::text("logOut"), "注销");
    EXPECT_EQ(ui::frame(RootViewController::kSkinNameTag), QRectF(140, 411, 60, 20));
    EXPECT_EQ(ui::text(RootViewController::kSkinNameTag), "蓝色简洁版");

    EXPECT_EQ(pf::frame(tabArea()), QRectF(0, 0, 320, 568));
    pf::TabBar* bar = root->rootTabBarController()->tabBar();
    // The 49-point bar sits at the bottom of the screen: 568 - 49 = 519.
    EXPECT_EQ(pf::frame(bar), QRectF(0, 519, 320, 49));
    QStringList titles;
    for (int i = 0; i < bar->count(); ++i) titles << bar->item(i).title;
    EXPECT_EQ(titles, (QStringList{"慧电", "我的用电", "用电服务", "智能用电"}));
    EXPECT_EQ(bar->item(2).selectedTitleColor, kBlue);
    EXPECT_EQ(root->rootTabBarController()->selectedIndex(), 0);
    // Tab 0 holds a navigation controller whose top page must be the FirstViewController.
    EXPECT_TRUE(qobject_cast<FirstViewController*>(
        qobject_cast<pf::NavigationController*>(root->rootTabBarController()->selectedViewController())->topViewController()));
}

TEST_F(ShellTest, MenuOpensAndClosesByButtonAndHide) {
    RootViewController* root = showShell();
    root->ShowOrHideLeftMenus();
    EXPECT_TRUE(root->isLeftMenuOpen());
    EXPECT_EQ(pf::frame(tabArea()), QRectF(256, 0, 320, 568)); // 64 points of the tabs stay visible
    EXPECT_EQ(pf::frame(menu()), QRectF(0, 0, 256, 568));
    // whyUntouchable returns empty text when a touch would reach the view.
    EXPECT_EQ(pf::Touch::whyUntouchable(ui::find("logOut")), "") << "the open menu's entries can be touched";

    root->ShowOrHideLeftMenus();
    EXPECT_FALSE(root->isLeftMenuOpen());
    // Two toggles from the closed state leave the menu closed again.
    root->ShowOrHideLeftMenus();
    root->ShowOrHideLeftMenus();
    EXPECT_FALSE(root->isLeftMenuOpen()) << "twice returns to the start";
    EXPECT_EQ(pf::frame(tabArea()), QRectF(0, 0, 320, 568));
    root->HideLeftMenus(); // closed: nothing
    EXPECT_EQ(pf::frame(menu()), QRectF(-128, 0, 256, 568));

    // The tab pages reach it through the application delegate.
    app()->ShowOrHideLeftMenu();
    EXPECT_TRUE(root->isLeftMenuOpen());
    app()->HideLeftMenu();
    EXPECT_FALSE(root->isLeftMenuOpen());
}

TEST_F(ShellTest, MenuMovesTakeFourTenthsOfASecondAndTheLeftSwipeHalfASecond) {
    RootViewController* root = showShell();
    // Animations are turned on here so that runningCount can time each move.
    pf::Animation::setEnabled(true);
    struct Case {
        const char* what;
        std::function<void()> move;
        double seconds;
        bool openAfter;
    };
    const Case cases[] = {
        {"right swipe", [] { ui::swipe(tabArea(), pf::SwipeGestureRecognizer::Right); }, 0.4, true},
        {"left swipe",
         [root] { ui::swipe(root->rootTabBarController()->tabBar()->button(0), pf::SwipeGestureRecognizer::Left); }, 0.5,
         false},
        {"menu button opens", [root] { root->ShowOrHideLeftMenus(); }, 0.4, true},
        {"menu button closes", [root] { root->ShowOrHideLeftMenus(); }, 0.4, false},
        {"menu button opens again", [root] { root->ShowOrHideLeftMenus(); }, 0.4, true},
        {"hide", [root] { root->HideLeftMenus(); }, 0.4, false},
    };
    for (const Case& c : cases) {
        c.move();
        EXPECT_EQ(root->isLeftMenuOpen(), c.openAfter) << c.what;
        // Each move is probed 50 ms before and 50 ms after its duration; for 0.4 seconds that
        // means a check at 0.35 and another at 0.45. isLeftMenuOpen has already changed when the
        // move starts.
        advance(c.seconds - 0.05);
        EXPECT_GT(pf::Animation::runningCount(), 0) << c.what << " still moving";
        advance(0.1);
        EXPECT_EQ(pf::Animation::runningCount(), 0) << c.what << " done";
    }
    // The last case hides the menu, so the tab area is back at x 0.
    EXPECT_EQ(pf::frame(tabArea()), QRectF(0, 0, 320, 568));
}

TEST_F(ShellTest, SwipesMoveTheMenuOnlyForASignedInUser) {
    struct Case {
        QString key;
        bool moves;
    };
    // Only a non-empty key other than the guest key counts as signed in; a null key and an empty
    // key both behave as a guest.
    const Case cases[] = {{"sk-0001", true}, {kGuest, false}, {QString(), false}, {QStringLiteral(""), false}};
    for (const Case& c : cases) {
        RootViewController* root = showShell(c.key);
        // showShell can hand back the same shell as the previous case, so the menu is closed first
        // to give each case the same start.
        root->HideLeftMenus();
        ASSERT_TRUE(ui::swipe(tabArea(), pf::SwipeGestureRecognizer::Right)) << c.key.toStdString();
        EXPECT_EQ(root->isLeftMenuOpen(), c.moves) << "right swipe, key " << c.key.toStdString();
        // The button opens the menu whatever the key; if this toggle closed it because the swipe
        // had already opened it, a second toggle reopens it.
        root->ShowOrHideLeftMenus();
        if (!root->isLeftMenuOpen()) root->ShowOrHideLeftMenus();
        // While open, the visible strip of the tabs still takes the left swipe.
        ASSERT_TRUE(ui::swipe(shell()->rootTabBarController()->tabBar()->button(0), pf::SwipeGestureRecognizer::Left));
        // For a guest the left swipe must leave the open menu open, because swipes do not move it.
        EXPECT_EQ(root->isLeftMenuOpen(), !c.moves) << "left swipe, key " << c.key.toStdString();
    }
}

TEST_F(ShellTest, MenuEntriesOpenTheirPagesAndLeaveTheMenuOpen) {
    const QPair<const char*, const char*> entries[] = {{"jumptoBindingCons", "id_QXConsBindingViewController"},
                                                        {"jumptoChangePassword", "id_QXModifyPasswordViewController"},
                                                        {"jumptoChangeSkin", "id_QXChangeSkinsViewController"}};
    for (const auto& entry : entries) registerStandIn(QLatin1String(entry.second));
    for (const auto& [button, identifier] : entries) {
        RootViewController* root = showShell();
        if (!root->isLeftMenuOpen()) root->ShowOrHideLeftMenus();
        ASSERT_TRUE(ui::tap(ui::find(QLatin1String(button)))) << button;
        // calls was emptied by showShell, so it holds only this tap's request: no parameters and a
        // 0.4-second push from the left.
        EXPECT_EQ(identifiers(), QStringList{QLatin1String(identifier)});
        EXPECT_FALSE(calls.value(0).params.isValid());
        EXPECT_EQ(calls.value(0).transition, "push fromLeft 0.4");
        EXPECT_TRUE(root->isLeftMenuOpen());
    }
}

TEST_F(ShellTest, LogoutEmptiesTheLoginFieldsSelectsTabThreeAndShowsLogin) {
    LoginViewController* login = loginPage();
    ASSERT_NE(login, nullptr);
    RootViewController* root = showShell();
    // The login page is a kept page object, so these fields are the very ones logout has to empty.
    login->tf_userpwd()->setText("secret12");
    login->tf_checkcode()->setText("42");
    root->ShowOrHideLeftMenus();

    ASSERT_TRUE(ui::tap(ui::find("logOut")));
    EXPECT_FALSE(root->isLeftMenuOpen());
    EXPECT_EQ(login->tf_userpwd()->text(), "");
    EXPECT_EQ(login->tf_checkcode()->text(), "");
    // Logout closes the menu and selects tab 3, and only then does the login page become the root.
    EXPECT_EQ(root->rootTabBarController()->selectedIndex(), 3);
    EXPECT_EQ(identifiers(), QStringList{"id_LoginViewController"});
    EXPECT_EQ(AppPagesTest::root(), login);
    EXPECT_EQ(app()->currentlogionAccount(), "");
    // The stored session key becomes the guest key, not an empty string.
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("currentloginSessionkey"), kGuest);
}

// The service's session ends too: the logout request goes out unwatched, and its failure
// shows nothing over the login page.
TEST_F(ShellTest, LogoutAlsoEndsTheKeyAtTheService) {
    // One round with the double answering and one with the connection closed; the change to the
    // login page must not wait for either outcome.
    for (const bool answered : {true, false}) {
        service->clearRequests();
        // A closed connection makes the logout request fail, which is the failure the alert check
        // below covers.
        if (!answered) service->script("DELETE", "/appv2/services/rest/logout", sd::Reply::closeConnection());
        LoginViewController* login = loginPage();
        RootViewController* root = showShell();
        root->ShowOrHideLeftMenus();
        ASSERT_TRUE(ui::tap(ui::find("logOut")));
        EXPECT_EQ(AppPagesTest::root(), login) << "at once, without waiting";
        // The request goes out after the page change, so the test waits for it to arrive at the
        // double.
        ASSERT_TRUE(waitUntil([this] { return !service->requestsTo("/appv2/services/rest/logout").isEmpty(); }));
        const sd::Request r = service->requestsTo("/appv2/services/rest/logout").first();
        EXPECT_EQ(r.method, "DELETE");
        // The request carries the signed-in key, even though the stored key has already become the
        // guest one.
        EXPECT_EQ(r.header("session_key"), "sk-0001");
        ASSERT_TRUE(awaitApplication());
        EXPECT_EQ(ui::alerts(), QStringList()) << (answered ? "answered" : "failed");
        EXPECT_EQ(pf::UserDefaults::standard().stringForKey("currentloginSessionkey"), kGuest);
        // Scripts are cleared so that a scripted reply does not carry into a later round.
        service->clearScripts();
    }
}

TEST_F(ShellTest, GuestLandsOnTabTwoAndIsKeptOutOfTheFirstTwoTabs) {
    RootViewController* root = showShell(kGuest);
    pf::TabBarController* tabs = root->rootTabBarController();
    // A guest starts on tab 2.
    EXPECT_EQ(tabs->selectedIndex(), 2);
    for (int tab : {0, 1}) {
        // Tapping tab 0 or tab 1 keeps tab 2 selected and raises the login panel; cancel closes
        // the panel without asking for any page.
        ASSERT_TRUE(tapTab(tab));
        EXPECT_EQ(tabs->selectedIndex(), 2) << "tab " << tab;
        ASSERT_NE(guestPanel(), nullptr);
        EXPECT_EQ(ui::text("passengerTitle"), "消息提示");
        EXPECT_EQ(ui::text("passengerMessage"), "该访问需要登录，是否立即登陆？");
        ASSERT_TRUE(ui::tap("passagerCancel"));
        EXPECT_EQ(guestPanel(), nullptr);
        EXPECT_TRUE(calls.isEmpty()) << "cancel only closes the panel";
    }
    // Tab 3 is open to guests and raises no panel.
    ASSERT_TRUE(tapTab(3));
    EXPECT_EQ(tabs->selectedIndex(), 3);
    EXPECT_EQ(guestPanel(), nullptr);
    ASSERT_TRUE(tapTab(2));
    EXPECT_EQ(tabs->selectedIndex(), 2);
}

TEST_F(ShellTest, GuestPanelFramesFollowTheScreen) {
    RootViewController* root = showShell(kGuest);
    root->showPassengerChosePanel("t", "m");
    // The panel covers the whole screen in black at alpha 153, that is 60 percent of 255.
    EXPECT_EQ(pf::frame(guestPanel()), QRectF(0, 0, 320, 568));
    EXPECT_EQ(pf::backgroundColor(guestPanel()), QColor(0, 0, 0, 153));
    QWidget* box = pf::subviews(guestPanel()).value(0);
    // The 280 by 140 box is centred: (320 - 280) / 2 = 20 and (568 - 140) / 2 = 214.
    EXPECT_EQ(pf::frame(box), QRectF(20, 214, 280, 140));
    // The buttons split the box's bottom strip: confirm runs from 5 to 140, where cancel begins,
    // and cancel ends at 275, 5 points from the right edge.
    EXPECT_EQ(ui::frame(ui::find("passagerConfirm")), QRectF(5, 100, 135, 40));
    EXPECT_EQ(ui::frame(ui::find("passagerCancel")), QRectF(140, 100, 135, 40));
    EXPECT_EQ(ui::find<pf::Button>("passagerConfirm")->titleColor(), kBlue);
}

TEST_F(ShellTest, GuestConfirmLogsOutOnceEvenWhenTappedTwice) {
    LoginViewController* login = loginPage();
    RootViewController* root = showShell(kGuest);
    login->tf_userpwd()->setText("secret12");
    root->showPassengerChosePanel(QXGuestPrompt::kTitle, QXGuestPrompt::kMessage);
    root->showPassengerChosePanel(QXGuestPrompt::kTitle, QXGuestPrompt::kMessage); // a second request
    int panels = 0;
    for (QWidget* v : pf::subviews(root->view())) panels += pf::tag(v) == RootViewController::kGuestPanelTag;
    // The second request must not add a second panel.
    EXPECT_EQ(panels, 1);

    auto* confirm = ui::find<pf::Button>("passagerConfirm");
    ASSERT_TRUE(ui::tap(confirm));
    // Three confirms in all (the tap, a direct clicked signal and a direct call), and only one
    // login page change may come of them.
    emit confirm->clicked(); // a second tap that arrives before the panel is gone
    root->passagerConfirm();
    EXPECT_EQ(guestPanel(), nullptr);
    EXPECT_EQ(identifiers(), QStringList{"id_LoginViewController"});
    EXPECT_EQ(login->tf_userpwd()->text(), "");
    EXPECT_EQ(root->rootTabBarController()->selectedIndex(), 3);
}

TEST_F(ShellTest, TabPagesAskGuestsToLogInThroughTheShellPanel) {
    showShell(kGuest);
    // Tab pages go through the application delegate, which has to show the shell's own panel.
    app()->passengerChose(QXGuestPrompt::kTitle, QXGuestPrompt::kMessage);
    ASSERT_NE(guestPanel(), nullptr);
    EXPECT_EQ(ui::text("passengerMessage"), "该访问需要登录，是否立即登陆？");
}

TEST_F(ShellTest, AGuestOnTabZeroOrOneIsMovedToTabThreeOnAppearance) {
    RootViewController* root = showShell();
    for (int tab : {0, 1}) {
        // Switching to the guest key, then showing the login page and the shell again, makes the
        // shell appear anew; a guest appearing on tab 0 or tab 1 is moved to tab 3.
        root->rootTabBarController()->setSelectedIndex(tab);
        app()->setSessionKey(kGuest);
        show("id_LoginViewController");
        show(RootViewController::kIdentifier);
        EXPECT_EQ(root->rootTabBarController()->selectedIndex(), 3) << "tab " << tab;
        // The key is restored so the next round starts signed in.
        app()->setSessionKey("sk-0001");
    }
    EXPECT_EQ(shell(), root) << "the shell is kept";
}

using ShellSkinTest = ShellTest;

TEST_F(ShellSkinTest, ASkinChangeShowsTheNextTimeTheShellAppears) {
    // The solid blue and green images stand in for these art names, so the colour read back shows
    // which skin an image was loaded for.
    SkinArt art({"firstleft_yonghubangding.png", "firstleft_xiugaimima.png", "firstleft_qiehuanpifu.png",
                 "first_topback1.png", "bottom_huidian1.png", "bottom_huidian2.png"});
    const auto colourOf = &SkinArt::colourOf;
    RootViewController* root = showShell();
    auto* icon = ui::find<pf::ImageView>(RootViewController::kBindingIconTag);
    EXPECT_EQ(colourOf(icon->image()), kBlue);
    auto* service = qobject_cast<pf::NavigationController*>(root->rootTabBarController()->viewControllers()[2]);
    EXPECT_EQ(colourOf(service->navigationBar()->backgroundImage()), kBlue);

    // The skin and account change only in the delegate; the shell reads them when it appears, so
    // the icon stays blue until it is shown again.
    app()->setCurrentSkin("green");
    app()->setCurrentlogionAccount("13900139000");
    EXPECT_EQ(colourOf(icon->image()), kBlue) << "nothing changes before the shell shows again";
    show("id_LoginViewController");
    show(RootViewController::kIdentifier);

    EXPECT_EQ(pf::backgroundColor(pf::viewWithTag(menu(), RootViewController::kMenuHeaderTag)), kGreen);
    for (int tag : {RootViewController::kBindingIconTag, RootViewController::kPasswordIconTag,
                    RootViewController::kSkinIconTag})
        EXPECT_EQ(colourOf(ui::find<pf::ImageView>(tag)->image()), kGreen) << tag;
    EXPECT_EQ(ui::text(RootViewController::kSkinNameTag), "绿色炫彩版");
    EXPECT_EQ(ui::text(RootViewController::kAccountLabelTag), "13900139000");
    pf::TabBar* bar = root->rootTabBarController()->tabBar();
    EXPECT_EQ(bar->item(0).selectedTitleColor, kGreen);
    EXPECT_EQ(colourOf(bar->item(0).image), kGreen);
    EXPECT_EQ(colourOf(bar->item(0).selectedImage), kGreen);
    EXPECT_EQ(colourOf(service->navigationBar()->backgroundImage()), kGreen);

    // Another skin name keeps the label as it was.
    app()->setCurrentSkin("purple");
    show("id_LoginViewController");
    show(RootViewController::kIdentifier);
    EXPECT_EQ(ui::text(RootViewController::kSkinNameTag), "绿色炫彩版");
    // An unknown skin name gives a blue header while the skin label keeps its previous text.
    EXPECT_EQ(pf::backgroundColor(pf::viewWithTag(menu(), RootViewController::kMenuHeaderTag)), kBlue);
}

// Each tab's title shows whole, centred in its bar: the title view is as wide as the
// text needs in its own font, so the label draws it without an ellipsis.
TEST_F(ShellTest, TabTitlesShowWholeAndCentred) {
    showShell();
    const QStringList titles{"慧用电", "我的用电", "用电服务", "智能用电"};
    for (int tab = 0; tab < titles.size(); ++tab) {
        pf::ViewController* page = selectTab(tab);
        ASSERT_TRUE(page);
        auto* title = qobject_cast<pf::Label*>(pf::NavigationItem::of(page)->titleView());
        ASSERT_TRUE(title) << tab;
        EXPECT_EQ(title->text(), titles[tab]);
        const QFontMetrics metrics(title->font());
        // elidedText returns the text unchanged only when it fits the label's width in the label's
        // font, so this check and the advance check below both catch a clipped title.
        EXPECT_EQ(metrics.elidedText(title->text(), Qt::ElideRight, title->width()), titles[tab]) << tab;
        EXPECT_LE(metrics.horizontalAdvance(title->text()), title->width()) << tab;
        auto* bar = qobject_cast<pf::NavigationController*>(shell()->rootTabBarController()->selectedViewController())
                        ->navigationBar();
        // The title's centre must lie within one point of the bar's middle.
        EXPECT_NEAR(title->geometry().center().x(), bar->width() / 2.0, 1.0) << tab;
    }
}

TEST_F(ShellTest, TheEnterpriseEntryIsForSignedInUsersAndPresentsTheEnterpriseShell) {
    RootViewController* root = showShell(kGuest);
    // For a guest the entry is hidden, and calling pushToEnterprise directly presents nothing.
    EXPECT_FALSE(pf::isShown(ui::find("pushToEnterprise"))) << "guests have no enterprise entry";
    root->pushToEnterprise();
    EXPECT_EQ(root->presentedViewController(), nullptr);

    root = showShell();
    if (!root->isLeftMenuOpen()) root->ShowOrHideLeftMenus();
    // The entry row itself carries no text; the tappable part is the pushToEnterprise button
    // inside it.
    EXPECT_EQ(ui::text(ui::find("enterpriseEntry")), "");
    ASSERT_TRUE(ui::tap("pushToEnterprise"));
    auto* enterprise = qobject_cast<MYTabBarController*>(root->presentedViewController());
    ASSERT_NE(enterprise, nullptr);
    // The enterprise shell has five tabs.
    EXPECT_EQ(enterprise->viewControllers().size(), 5);
    EXPECT_FALSE(root->isLeftMenuOpen());
    EXPECT_TRUE(calls.isEmpty()) << "the shell is presented over the personal one, not made the root";
    // Dismissed without animation, so nothing is still presented when the test ends.
    root->dismissViewController(false);
}

TEST_F(ShellTest, TheEnterpriseLogoutEndsThePersonalSessionAndShowsLogin) {
    LoginViewController* login = loginPage();
    ASSERT_NE(login, nullptr);
    // An enterprise phone is stored first, so the test can see it survive the personal logout.
    QXUserDefault::sharedQXUserDefault().setPhone("13800138000");
    RootViewController* root = showShell();
    root->pushToEnterprise();
    auto* enterprise = qobject_cast<MYTabBarController*>(root->presentedViewController());
    ASSERT_NE(enterprise, nullptr);
    // Tab 4 of the enterprise shell holds the exitLogin button.
    enterprise->setSelectedAtIndex(4);
    ASSERT_TRUE(ui::tap("exitLogin"));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(identifiers(), QStringList{"id_LoginViewController"});
    EXPECT_EQ(AppPagesTest::root(), login);
    EXPECT_EQ(app()->currentlogionAccount(), "");
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("currentloginSessionkey"), kGuest);
    EXPECT_EQ(QXUserDefault::sharedQXUserDefault().phone(), "13800138000") << "the enterprise session stays";
}
