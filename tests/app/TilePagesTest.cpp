#include <QStringList>
#include "AppDelegate.h"
#include "Button.h"
#include "FirstViewController.h"
#include "FouthViewController.h"
#include "ImageView.h"
#include "Label.h"
#include "LoginViewController.h"
#include "NavigationController.h"
#include "NewsVC.h"
#include "RootViewController.h"
#include "Screen.h"
#include "SecondViewController.h"
#include "ShellTestSupport.h"
#include "QXWaitingOverlay.h"
#include "TabBarController.h"
#include "TextField.h"
#include "ThirdViewController.h"
#include "View.h"
#include "ViewFrame.h"
#include "WebView.h"

namespace {

// Views are looked up by name in the page's own view, so bar buttons held by the navigation
// controller are not found here.
QRectF frameOf(pf::ViewController* page, const char* name) {
    return pf::frame(pf::viewWithName(page->view(), QLatin1String(name)));
}

} // namespace

using TilePagesTest = ShellTest;

TEST_F(TilePagesTest, EachTileAsksTheHubForItsPage) {
    const QString site = service->baseUrl();
    struct Case {
        int tab;
        const char* button;
        QString identifier; // empty: the tile does nothing
        QStringList params;
    };
    // An empty identifier marks a tile that must ask the hub for nothing. A non-empty parameter
    // list is the title and address handed to the news page, built on the service double's
    // address.
    const Case cases[] = {
        {0, "rightBarButton", "id_HistoryUseEleViewController", {}},
        {1, "btn_historyuseelec", "id_HistoryUseEleViewController", {}},
        {1, "btn__buyelectric", "id_QXBuyViewController", {}},
        {1, "btn_payrecord", "id_QXConsBillViewController", {}},
        {1, "btn_applyuseelec", "id_QXBusinessListViewController", {}},
        {1, "btn__faultrepair", "id_QXFaultRepairViewController", {}},
        {1, "btn_bindingcons", "id_QXConsBindingViewController", {}},
        {2, "btn_ElectricicityPriceStrategy", "id_QXElePriceViewController", {}},
        {2, "btn_BlackoutAnnouncement", "id_QXPowerOffViewController", {}},
        {2, "btn_ServiceInformation", "id_QXServiceGuideViewController", {}},
        {2, "btn_CommanProblem", "id_QXElectricNewsViewController", {"常见问题", site + "/wxlh/cjwt.html"}},
        {2, "btn_HelpCenter", "id_QXAboutViewController", {}},
        {2, "btn_BussinessNetwork", "id_QXNetPoint2ViewController", {}},
        {3, "btn_UsingCommonSence", "id_QXGeneralKnowledgeViewController", {}},
        {3, "btn_SmartMeter", "id_QXMeterIntroduceViewController", {}},
        {3, "btn_ElectricPowerNews", "id_QXElectricNewsViewController", {"新闻资讯", site + "/wxlh/news-list.jsp"}},
        {3, "btn_PublicService", "", {}},
        {3, "btn_ChargingPile", "", {}},
    };
    for (const Case& c : cases)
        if (!c.identifier.isEmpty()) registerStandIn(c.identifier);
    for (const Case& c : cases) {
        // Each case starts from a newly shown shell, so the single recorded call checked below
        // belongs to this tap alone.
        showShell();
        pf::ViewController* page = selectTab(c.tab);
        QWidget* button = pf::viewWithName(page->view(), QLatin1String(c.button));
        // Bar buttons such as rightBarButton sit in the navigation controller's view, not in the
        // page's view, hence the second search.
        if (!button) button = pf::viewWithName(pf::NavigationController::of(page)->view(), QLatin1String(c.button));
        ASSERT_TRUE(ui::tap(button)) << c.button;
        if (c.identifier.isEmpty()) {
            EXPECT_TRUE(calls.isEmpty()) << c.button;
            continue;
        }
        ASSERT_EQ(calls.size(), 1) << c.button;
        EXPECT_EQ(calls[0].identifier, c.identifier) << c.button;
        // Tiles without parameters must pass no value at all, not even an empty list.
        if (c.params.isEmpty()) EXPECT_FALSE(calls[0].params.isValid()) << c.button;
        else EXPECT_EQ(calls[0].params.toStringList(), c.params) << c.button;
    }
}

TEST_F(TilePagesTest, TilesSitWhereTheRowsPutThemOnATallScreen) {
    showShell();
    auto* second = tabPage<SecondViewController>(1);
    // On this screen the rows are 113.75 high, and the buy tile spans two of them (227.5). Its
    // 80-point icon is centred across, at (160 − 80) / 2 = 40, but sits 15 above the vertical
    // centre: (227.5 − 80) / 2 − 15 = 58.75. The caption follows 6 below the icon, at 58.75 + 80 +
    // 6 = 144.75.
    EXPECT_EQ(frameOf(second, "img_buyelectric"), QRectF(40, 58.75, 80, 80));
    EXPECT_EQ(frameOf(second, "btn__buyelectric"), QRectF(0, 0, 160, 227.5));
    EXPECT_EQ(frameOf(second, "lb__buyelectric"), QRectF(0, 144.75, 160, 30));
    // A one-row cell keeps the same rule: x = 160 + (160 − 50) / 2 = 215 and y = (113.75 − 50) / 2
    // − 15 = 16.875.
    EXPECT_EQ(frameOf(second, "img_historyuseelec"), QRectF(215, 16.875, 50, 50));
    EXPECT_EQ(frameOf(second, "btn_bindingcons"), QRectF(0, 341.25, 320, 113.75));
    // In a full-width row the caption takes the right half and is centred vertically: 341.25 +
    // (113.75 − 30) / 2 = 383.125.
    EXPECT_EQ(frameOf(second, "lb_bindingcons"), QRectF(160, 383.125, 160, 30));
    EXPECT_EQ(frameOf(second, "view_line2"), QRectF(160, 113.75, 160, 1));
    EXPECT_EQ(ui::find<pf::Label>("lb_historyuseelec", second->view())->font().pixelSize(), 18);

    auto* third = tabPage<ThirdViewController>(2);
    EXPECT_EQ(frameOf(third, "img_BlackoutAnnouncement"), QRectF(200, 58.75, 80, 80));
    EXPECT_EQ(frameOf(third, "btn_BlackoutAnnouncement"), QRectF(160, 0, 160, 227.5));
    EXPECT_EQ(frameOf(third, "btn_ElectricicityPriceStrategy"), QRectF(0, 0, 160, 113.75));
    EXPECT_EQ(frameOf(third, "btn_ServiceInformation"), QRectF(0, 113.75, 160, 113.75));
    EXPECT_EQ(frameOf(third, "view_line2"), QRectF(0, 113.75, 160, 1));

    auto* fourth = tabPage<FouthViewController>(3);
    // In this tab's wide rows the icon is centred exactly in the left half, (113.75 − 80) / 2 =
    // 16.875, with no upward shift.
    EXPECT_EQ(frameOf(fourth, "img_PublicService"), QRectF(80, 16.875, 80, 80));
    EXPECT_EQ(frameOf(fourth, "lb_PublicService"), QRectF(160, 41.875, 160, 30));
    EXPECT_EQ(frameOf(fourth, "btn_PublicService"), QRectF(0, 0, 320, 113.75));
    EXPECT_EQ(frameOf(fourth, "view_line4"), QRectF(160, 113.75, 1, 341.25));

    // Tapping either left cell of the service tab opens its own page.
    registerStandIn("id_QXServiceGuideViewController");
    showShell();
    selectTab(2);
    ASSERT_TRUE(ui::tap(ui::find("btn_ServiceInformation", third->view())));
    EXPECT_EQ(identifiers(), QStringList{"id_QXServiceGuideViewController"});
}

TEST_F(TilePagesTest, ASmallScreenShrinksIconsAndCaptions) {
    // At 320 × 480 the rows shrink to 91.75. The page is built alone, outside the shell, and
    // calling view() loads its views.
    pf::Screen::setSize(320, 480);
    SecondViewController page;
    page.view();
    EXPECT_EQ(frameOf(&page, "btn_historyuseelec"), QRectF(160, 0, 160, 91.75));
    // Icons shrink and shift 8 upward instead of 15: x = 160 + (160 − 40) / 2 = 220 and y = (91.75
    // − 40) / 2 − 8 = 17.875. The caption follows 3 below, at 17.875 + 40 + 3 = 60.875.
    EXPECT_EQ(frameOf(&page, "img_historyuseelec"), QRectF(220, 17.875, 40, 40));
    EXPECT_EQ(frameOf(&page, "img_buyelectric"), QRectF(45, 48.75, 70, 70));
    EXPECT_EQ(frameOf(&page, "lb_historyuseelec"), QRectF(160, 60.875, 160, 30));
    EXPECT_EQ(ui::find<pf::Label>("lb_historyuseelec", page.view())->font().pixelSize(), 16);
}

TEST_F(TilePagesTest, TilesShowTheSkinsIconsOnEveryAppearance) {
    // SkinArt supplies one-colour images under these three icon names, so an icon's colour shows
    // which skin's file was loaded.
    SkinArt art({"second_lishiyongdian.png", "third_fuwuzhinan.png", "fourth_xinwenzixun.png"});
    showShell();
    const auto icon = [](pf::ViewController* page, const char* name) {
        return SkinArt::colourOf(ui::find<pf::ImageView>(QLatin1String(name), page->view())->image());
    };
    EXPECT_EQ(icon(selectTab(1), "img_historyuseelec"), SkinArt::kBlue);
    EXPECT_EQ(icon(selectTab(2), "img_ServiceInformation"), SkinArt::kBlue);
    EXPECT_EQ(icon(selectTab(3), "img_ElectricPowerNews"), SkinArt::kBlue);
    app()->setCurrentSkin("green");
    // Switching to tab 0 first makes each tab appear anew, so the green icons show that icons are
    // reloaded on each appearance, not only when the page is built.
    for (const auto& [tab, name] : {std::pair{1, "img_historyuseelec"}, {2, "img_ServiceInformation"}, {3, "img_ElectricPowerNews"}}) {
        selectTab(0);
        EXPECT_EQ(icon(selectTab(tab), name), SkinArt::kGreen) << name;
    }
}

TEST_F(TilePagesTest, MyElectricitySendsAUserWithoutSessionKeyToLogin) {
    SkinArt art({"second_lishiyongdian.png"});
    LoginViewController* login = loginPage();
    showShell();
    auto* second = tabPage<SecondViewController>(1);
    auto* icon = ui::find<pf::ImageView>("img_historyuseelec", second->view());
    // With the icon cleared, the check below can tell whether an appearance that is sent to login
    // still sets an icon.
    icon->setImage(QPixmap());
    selectTab(0);
    // These filled fields must come back empty once the login page is asked for.
    login->tf_userpwd()->setText("secret12");
    login->tf_checkcode()->setText("42");

    app()->setSessionKey("");
    // Only calls from the tab selection below should count.
    calls.clear();
    selectTab(1);
    EXPECT_EQ(identifiers(), QStringList{"id_LoginViewController"});
    EXPECT_EQ(login->tf_userpwd()->text(), "");
    EXPECT_EQ(login->tf_checkcode()->text(), "");
    EXPECT_TRUE(icon->image().isNull()) << "no icon is set";

    // The guest marker is a session key here: icons, no login page.
    showShell(QStringLiteral("passengerlogin"));
    // Switching away and back gives tab 1 a fresh appearance under the guest key.
    selectTab(0);
    selectTab(1);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(SkinArt::colourOf(icon->image()), SkinArt::kBlue);
}

TEST_F(TilePagesTest, MenuButtonsOfTheTabsTestTheSession) {
    struct Case {
        int tab;
        QString key;
        bool panel; // else the menu opens
    };
    const Case cases[] = {
        {1, "sk-0001", false}, {2, "sk-0001", false}, {3, "sk-0001", false}, {0, "sk-0001", false},
        {2, "passengerlogin", true}, {3, "passengerlogin", true}, {2, "", true}, {3, "", true},
    };
    for (const Case& c : cases) {
        // An empty key is replaced by "x" while building the shell. The key under test is set only
        // just before the tap, so the session is checked at tap time.
        RootViewController* root = showShell(c.key.isEmpty() ? QString("x") : c.key);
        // Starting from a closed menu makes isLeftMenuOpen reflect this tap alone.
        root->HideLeftMenus();
        pf::ViewController* page = selectTab(c.tab);
        // Waits until the waiting overlay is gone, so the tap is not made while it shows.
        waitUntil([] { return !QXWaitingOverlay::isShown(tabArea()); }); // the home page's request
        app()->setSessionKey(c.key);
        ASSERT_TRUE(ui::tap(pf::viewWithName(pf::NavigationController::of(page)->view(), "leftBarButton")));
        // The guest panel is found by its tag in the shell's view. In these cases only a guest or
        // empty key on tabs 2 and 3 should bring it up.
        const bool panel = pf::viewWithTag(root->view(), RootViewController::kGuestPanelTag) != nullptr;
        EXPECT_EQ(panel, c.panel) << "tab " << c.tab << " key '" << c.key.toStdString() << "'";
        EXPECT_EQ(root->isLeftMenuOpen(), !c.panel) << "tab " << c.tab << " key '" << c.key.toStdString() << "'";
        // Closing the panel keeps it out of the next case.
        if (panel) ui::tap("passagerCancel");
    }
}

TEST_F(TilePagesTest, EnergyTilesPushTheirWebPagesInsideTheTab) {
    showShell();
    auto* fourth = tabPage<FouthViewController>(3);
    auto* nav = pf::NavigationController::of(fourth);
    pf::TabBarController* tabs = shell()->rootTabBarController();
    struct Case {
        const char* button;
        QString path;
        QString title;
    };
    const Case cases[] = {{"jienengBtn", "/wxlh/tec-tidai.htm", "节能技术"},
                          {"diannengBtn", "/wxlh/tec-jieneng.htm", "电能替代"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(ui::tap(ui::find(QLatin1String(c.button), fourth->view())));
        auto* news = qobject_cast<NewsVC*>(nav->topViewController());
        ASSERT_NE(news, nullptr) << c.button;
        EXPECT_EQ(news->url(), service->baseUrl() + c.path);
        EXPECT_EQ(news->title(), c.title);
        EXPECT_TRUE(tabs->isTabBarHidden());
        EXPECT_TRUE(calls.isEmpty()) << "web pages are not hub pages";
        // Waits for the load to end before popping, so the next case starts with no load running.
        ASSERT_TRUE(waitUntil([news] { return news->webView() && !news->webView()->isLoading(); }));
        nav->popViewController(false);
        // Popping without animation brings the tab bar back at once.
        EXPECT_FALSE(tabs->isTabBarHidden());
    }
}

TEST_F(TilePagesTest, OnlyTabsOfferingWebPagesReadyTheBrowser) {
    int prepared = 0;
    // The preparation hook counts each time the browser is readied. It is cleared at the end so
    // that later tests do not write into this local counter.
    pf::WebView::setPreparation([&prepared] { ++prepared; });
    showShell();
    runUntilIdle();
    EXPECT_EQ(prepared, 0) << "nothing at start";
    const struct {
        int tab;
        bool offersWebPages;
    } cases[] = {{RootViewController::MyElectricityTab, false},
                 {RootViewController::HomeTab, false},
                 {RootViewController::ServiceTab, true},
                 {RootViewController::SmartTab, true}};
    for (const auto& c : cases) {
        // The counter is reset for each tab and then drained with runUntilIdle, so readying that
        // is put off to idle time is counted for the tab that caused it.
        prepared = 0;
        ASSERT_NE(selectTab(c.tab), nullptr);
        runUntilIdle();
        EXPECT_EQ(prepared > 0, c.offersWebPages) << "tab " << c.tab;
    }
    pf::WebView::setPreparation({});
}
