/*
 * Tests the application delegate's start-up against the platform services it sets up: the first
 * window and loading page, the push, sharing, keyboard, map and navigation-bar settings,
 * device-token storage, payment URL hand-off, the left-menu relay and the header colour of each
 * skin. Each test starts and ends with a reset app and reset services, so nothing one test sets
 * can reach the next. Pages the delegate asks its hub for by id are made by factories that the
 * tests register, and those factories keep a pointer so the test can compare it with what the
 * delegate installed.
 */
#include "AppDelegate.h"
#include "Device.h"
#include "KeyboardManager.h"
#include "MapEngine.h"
#include "NavigationBarAppearance.h"
#include "PaymentURLEntry.h"
#include "PushRegistry.h"
#include "QxTest.h"
#include "SharingRegistry.h"
#include "Strings.h"
#include "UserDefaults.h"
#include "View.h"
#include "ViewController.h"
#include "Window.h"

namespace {

class StartUpTest : public QxTest {
protected:
    // The app and every outside service are reset after the base set-up, so each test launches
    // from empty defaults and an empty system version.
    void SetUp() override {
        QxTest::SetUp();
        AppDelegate::resetApp();
        resetOutsideServices();
    }
    // The same resets run before the base tear-down, in the reverse order of SetUp.
    void TearDown() override {
        AppDelegate::resetApp();
        resetOutsideServices();
        QxTest::TearDown();
    }
    static void resetOutsideServices() {
        pf::PushRegistry::reset();
        pf::SharingRegistry::reset();
        pf::KeyboardManager::reset();
        pf::PaymentURLEntry::reset();
        pf::NavigationBarAppearance::reset();
        // An empty system version is a case of its own: the push test below expects it to take the
        // legacy registration.
        pf::Device::setSystemVersion(QString());
    }
    static AppDelegate* app() { return AppDelegate::App(); }
    static pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }
};

// The shell's side of the left-menu relay.
class MenuShell : public pf::ViewController, public QXLeftMenuHost {
public:
    // Each override only records what reached it, so a test can check the order and arguments of
    // the relayed calls.
    void ShowOrHideLeftMenus() override { calls << "toggle"; }
    void HideLeftMenus() override { calls << "hide"; }
    void showPassengerChosePanel(const QString& t, const QString& m) override { calls << "panel " + t + "/" + m; }
    QStringList calls;
};

} // namespace

TEST_F(StartUpTest, LaunchShowsTheStartPageAndSetsUpTheOutsideServices) {
    // A non-zero badge is set before launch so the test can see launch clear it to 0.
    pf::PushRegistry::shared().setApplicationIconBadgeNumber(5);
    pf::ViewController* start = nullptr;
    // The factory stores what it makes in `start`, so the window's root and the delegate's loading
    // page can be compared by identity with the page the hub made.
    app()->hub().registerPage("id_LoadingViewController", [&] { return start = new pf::ViewController; });

    EXPECT_TRUE(app()->didFinishLaunchingWithOptions());

    ASSERT_NE(app()->window(), nullptr);
    EXPECT_TRUE(app()->window()->isVisible());
    EXPECT_EQ(pf::backgroundColor(app()->window()), QColor(Qt::white));
    EXPECT_EQ(app()->window()->rootViewController(), start);
    EXPECT_EQ(app()->loadingViewController(), start);
    // The session came from the (empty) defaults.
    EXPECT_EQ(app()->sessionKey(), "passengerlogin");
    EXPECT_EQ(defaults().stringForKey("newhydchoseskins"), "blue");

    auto& push = pf::PushRegistry::shared();
    EXPECT_EQ(push.applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(push.isRegistered());
    EXPECT_EQ(push.types(), pf::PushRegistry::Alert | pf::PushRegistry::Badge | pf::PushRegistry::Sound);

    const QPixmap bar = pf::NavigationBarAppearance::backgroundImage();
    // The navigation-bar background is a 320 by 50 image whose sample pixel is fully transparent.
    EXPECT_EQ(bar.deviceIndependentSize(), QSizeF(320, 50));
    EXPECT_EQ(bar.toImage().pixelColor(10, 10).alpha(), 0);
    EXPECT_EQ(pf::NavigationBarAppearance::titleFont().pixelSize(), 20);
    EXPECT_FALSE(pf::NavigationBarAppearance::showsShadowLine());

    using P = pf::SharingRegistry::Platform;
    auto& sharing = pf::SharingRegistry::shared();
    // The order of the list matters: Messaging, Microblog, then InstantMessenger. Of the three,
    // only Microblog is not connected.
    EXPECT_EQ(sharing.platforms(), (QList<P>{P::Messaging, P::Microblog, P::InstantMessenger}));
    EXPECT_TRUE(sharing.isConnected(P::Messaging));
    EXPECT_TRUE(sharing.isConnected(P::InstantMessenger));
    EXPECT_FALSE(sharing.isConnected(P::Microblog));
    EXPECT_EQ(sharing.configuration(P::Microblog).value("redirectUri").toString(),
              "http://app.power.example/hydh5/index.jsp?from=iosshare");

    const auto& keyboard = pf::KeyboardManager::shared();
    EXPECT_TRUE(keyboard.isEnabled());
    EXPECT_TRUE(keyboard.shouldResignOnTouchOutside());
    EXPECT_EQ(keyboard.keyboardDistanceFromTextField(), 60);
    EXPECT_TRUE(keyboard.isAutoToolbarEnabled());
}

TEST_F(StartUpTest, DeploymentValuesReachTheMapEngineAndSharing) {
    // Without a deployment key the engine does not start; start-up goes on.
    app()->didFinishLaunchingWithOptions();
    ASSERT_NE(app()->mapManager(), nullptr);
    EXPECT_FALSE(app()->mapManager()->isStarted());
    EXPECT_EQ(pf::SharingRegistry::shared().appKey(), "");

    // The app is reset but the string overrides are not, so the second launch reads the overridden
    // keys.
    AppDelegate::resetApp();
    const QString mapKey = "0123456789abcdef0123456789abcdef";
    pf::Strings::setOverride("QXMapAccessKey", mapKey);
    pf::Strings::setOverride("QXShareAppKey", "0a1b2c3d4e5f");
    // The redirect address is itself looked up through Strings, with the address as its own key,
    // so overriding it changes the Microblog redirectUri.
    pf::Strings::setOverride("http://app.power.example/hydh5/index.jsp?from=iosshare",
                             "http://127.0.0.1:9/hydh5/index.jsp?from=iosshare");
    app()->didFinishLaunchingWithOptions();
    EXPECT_TRUE(app()->mapManager()->isStarted());
    EXPECT_EQ(app()->mapManager()->accessKey(), mapKey);
    EXPECT_EQ(pf::MapEngine::started(), app()->mapManager());
    EXPECT_EQ(pf::SharingRegistry::shared().appKey(), "0a1b2c3d4e5f");
    EXPECT_EQ(pf::SharingRegistry::shared()
                  .configuration(pf::SharingRegistry::Platform::Microblog)
                  .value("redirectUri")
                  .toString(),
              "http://127.0.0.1:9/hydh5/index.jsp?from=iosshare");
}

TEST_F(StartUpTest, PushRegistrationFollowsTheSystemVersion) {
    using Call = pf::PushRegistry::Call;
    // Versions must be compared by number, not as text. As text, "10.3.1" would sort before "8.1".
    // Here 8.0, 7.1 and the empty version take the legacy call, while 8.1, 9 and 10.3.1 take the
    // settings call.
    const std::pair<const char*, Call> cases[] = {
        {"8.0", Call::Legacy}, {"7.1", Call::Legacy}, {"8.1", Call::Settings}, {"10.3.1", Call::Settings},
        {"9", Call::Settings}, {"", Call::Legacy},
    };
    for (const auto& [version, call] : cases) {
        SCOPED_TRACE(version);
        AppDelegate::resetApp();
        pf::PushRegistry::reset();
        pf::Device::setSystemVersion(version);
        app()->didFinishLaunchingWithOptions();
        EXPECT_EQ(pf::PushRegistry::shared().registration(), call);
        // 7 is the Alert | Badge | Sound set that the launch test checks, whichever call
        // registered it.
        EXPECT_EQ(pf::PushRegistry::shared().types(), 7);
    }
}

TEST_F(StartUpTest, TheFirstDeviceTokenStays) {
    app()->didFinishLaunchingWithOptions();
    auto& push = pf::PushRegistry::shared();
    // An empty token stores nothing.
    push.deliverDeviceToken(QByteArray());
    EXPECT_FALSE(defaults().hasKey("newhyduserDevicetoken"));
    push.deliverDeviceToken(QByteArray::fromHex("0a0b0c0d112233445566"));
    // The ten bytes are stored as lower-case hex in groups of four bytes, split by spaces, inside
    // angle brackets. The last group holds the two bytes left over.
    EXPECT_EQ(defaults().stringForKey("newhyduserDevicetoken"), "<0a0b0c0d 11223344 5566>");
    // A later, different token does not replace the one already stored.
    push.deliverDeviceToken(QByteArray::fromHex("ffffffff"));
    EXPECT_EQ(defaults().stringForKey("newhyduserDevicetoken"), "<0a0b0c0d 11223344 5566>");
}

TEST_F(StartUpTest, PaymentUrlsAreHandedOn) {
    using Kind = pf::PaymentURLEntry::Kind;
    EXPECT_TRUE(app()->openURL(QUrl("payapp://safepay/?result=ok")));
    EXPECT_TRUE(app()->openURL(QUrl("payapp://platformapi/startapp?x=1")));
    // Two URLs give three hand-offs: two as payment results, and a third as an auth result, which
    // carries the platformapi URL unchanged.
    const auto handed = pf::PaymentURLEntry::handed();
    ASSERT_EQ(handed.size(), 3);
    EXPECT_EQ(handed[0].first, Kind::PaymentResult);
    EXPECT_EQ(handed[1].first, Kind::PaymentResult);
    EXPECT_EQ(handed[2].first, Kind::AuthResult);
    EXPECT_EQ(handed[2].second, QUrl("payapp://platformapi/startapp?x=1"));
}

TEST_F(StartUpTest, LeftMenuRequestsReachOnlyAKeptShell) {
    // Before any root page is kept, these three calls must do nothing and must not fail.
    app()->ShowOrHideLeftMenu(); // no shell yet: nothing happens
    app()->HideLeftMenu();
    app()->passengerChose("提示", "请登录");
    MenuShell* shell = nullptr;
    app()->hub().registerPage("id_RootViewController", [&] { return shell = new MenuShell; });
    // Keeping the page makes the factory run, and from then on the delegate relays to that shell.
    app()->hub().keptPage("id_RootViewController");
    ASSERT_NE(shell, nullptr);
    app()->ShowOrHideLeftMenu();
    app()->HideLeftMenu();
    app()->passengerChose("提示", "请登录");
    EXPECT_EQ(shell->calls, (QStringList{"toggle", "hide", "panel 提示/请登录"}));
}

TEST_F(StartUpTest, HeaderColourOfEachSkin) {
    // Only "green" has a colour of its own. "blue", "red" and the empty skin all give the same
    // colour.
    const std::pair<const char*, QColor> cases[] = {
        {"blue", QColor(37, 136, 214)}, {"green", QColor(78, 172, 53)}, {"red", QColor(37, 136, 214)},
        {"", QColor(37, 136, 214)}};
    for (const auto& [skin, colour] : cases) {
        app()->setCurrentSkin(skin);
        EXPECT_EQ(app()->getsetColor(), colour) << skin;
    }
}
