#include <QRegularExpression>
#include "AccountService.h"
#include "Color.h"
#include "CustomerRoadTest.h"
#include "FirstViewController.h"
#include "Label.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "QXAnimationBrzierPathView.h"

// A customer whose stored session the service no longer knows: the start page leads to the
// login page, the customer looks around as a guest, and signs in from a guest's prompt.
class GuestRoadTest : public CustomerRoadTest {
protected:
    // Signed in once, then the service forgets every session; the application starts anew.
    void startWithAnExpiredSession() {
        start();
        signIn(sd::AccountService::kDemoPhone, sd::AccountService::kDemoPassword);
        service->findChild<sd::AccountService*>()->expireSessions();
        LoadingViewController* page = launch({});
        ASSERT_TRUE(waitForContent(page));
        service->clearRequests();
        advance(3.5);
        idle();
        ASSERT_TRUE(qobject_cast<LoginViewController*>(root())) << "the session ended";
    }
    static RootViewController* shell() { return qobject_cast<RootViewController*>(root()); }
    int sent(const QString& path) const {
        return int(requestPaths().filter(QRegularExpression("/rest/" + path + "$")).size());
    }
    static QColor smartTabBarColour() {
        auto* nav = qobject_cast<pf::NavigationController*>(
            shell()->rootTabBarController()->viewControllers().value(RootViewController::SmartTab));
        return nav ? nav->navigationBar()->backgroundImage().toImage().pixelColor(0, 0) : QColor();
    }
    static QColor green() { return pf::Color::colorWithHexString("#4b9877"); }
};

TEST_F(GuestRoadTest, AfterAnExpiredSessionOneTapEntersAsGuestAndASignInShowsTheHomesFigures) {
    ASSERT_NO_FATAL_FAILURE(startWithAnExpiredSession());
    EXPECT_EQ(sent("logout"), 1);

    // 游客访问, once.
    service->clearRequests();
    ASSERT_TRUE(ui::tap("btn_passanger"));
    idle();
    ASSERT_TRUE(shell()) << "one tap enters";
    EXPECT_EQ(sent("cons"), 0);
    EXPECT_EQ(sent("logout"), 0);
    EXPECT_EQ(smartTabBarColour(), green());

    // The home tab asks a guest to sign in; the customer does.
    ASSERT_TRUE(ui::tap(shell()->rootTabBarController()->tabBar()->button(RootViewController::HomeTab)));
    ASSERT_TRUE(ui::tap("passagerConfirm"));
    idle();
    service->clearRequests();
    signIn(sd::AccountService::kDemoPhone, sd::AccountService::kDemoPassword);
    EXPECT_EQ(shell()->rootTabBarController()->selectedIndex(), int(RootViewController::HomeTab));
    EXPECT_EQ(sent("ulogin"), 1);
    EXPECT_EQ(sent("cons"), 1) << requestPaths().join(", ").toStdString();
    EXPECT_EQ(sent("meter/0101234567"), 1);
    auto* tab = qobject_cast<pf::NavigationController*>(shell()->rootTabBarController()->selectedViewController());
    auto* home = tab ? qobject_cast<FirstViewController*>(tab->topViewController()) : nullptr;
    ASSERT_TRUE(home);
    EXPECT_EQ(ui::text(shown("lb_consno")), "0101234567");
    EXPECT_EQ(home->feeGauge()->figureLabel()->text(), "128.60");
}

// The smart-electricity tab keeps its own green bar, after the news page and for a guest.
TEST_F(GuestRoadTest, TheFourthTabsBarStaysGreen) {
    start();
    ASSERT_TRUE(ui::tap("btn_passanger"));
    idle();
    ASSERT_TRUE(shell());
    ASSERT_TRUE(ui::tap(shell()->rootTabBarController()->tabBar()->button(RootViewController::SmartTab)));
    idle();
    EXPECT_EQ(smartTabBarColour(), green()) << "a guest's";
    ASSERT_TRUE(ui::tap(shown("btn_ElectricPowerNews")));
    idle();
    ASSERT_TRUE(ui::tap(shown("btn_back")));
    idle();
    ASSERT_TRUE(shell());
    EXPECT_EQ(smartTabBarColour(), green()) << "back from the news";
}

// The guest's prompt goes as an alert does: the second click of a double click on 取消 reaches
// nothing beneath it (the home tab would ask again).
TEST_F(GuestRoadTest, ADoubleClickOnThePromptReachesNothingBeneath) {
    start();
    ASSERT_TRUE(ui::tap("btn_passanger"));
    idle();
    ASSERT_TRUE(shell());
    ASSERT_TRUE(ui::tap(shell()->rootTabBarController()->tabBar()->button(RootViewController::HomeTab)));
    idle();
    ASSERT_TRUE(ui::find("passengerPanel") && ui::find("passengerPanel")->isVisible());
    EXPECT_TRUE(doubleClickWhileItMoves(ui::find("passagerCancel")));
    idle();
    EXPECT_FALSE(ui::find("passengerPanel")) << "the prompt came back";
    EXPECT_TRUE(shell());
}
