/*
 * Builds the shared fixture for the wallet pay tests. SetUp starts the service double on a free
 * loopback port, binds the wallet service and deployment strings to it, registers the module's
 * screens plus StandInLogin and StandInBankList under their screen names, and puts a host view
 * controller on a visible window whose "payStatus" notifications are collected. The helpers drive
 * the UI from there: makeOrder presents the module over host, module and top find the presented
 * navigation controller and its top page, and the tap and press helpers act on that page and then
 * settle, so each check sees no wallet request in flight. reachPayScreen, openConfirmation,
 * enterPassword and confirmWithCode build on each other in that order.
 */
#include "PayTest.h"
#include <algorithm>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include "AlertView.h"
#include "Button.h"
#include "Device.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "PasswordEncryption.h"
#include "ImageView.h"
#include "ViewFrame.h"
#include "WalvexPayCardCell.h"
#include "WalvexAddress.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexLoadingView.h"
#include "WalvexLogoLoader.h"
#include "WalvexPayPages.h"
#include "WalvexPaySDK.h"
#include "WalvexScreens.h"
#include "WalvexPayment.h"
#include "WalvexUserEntity.h"
#include "Window.h"

// Set in SetUp and reset to null in TearDown, so it is non-null only while a test of this fixture
// runs.
PayTest* PayTest::current = nullptr;


// Sends one request through a throwaway base view controller and spins the event loop until either
// callback fires. The success callback stores the reply, which may itself be empty; the error
// callback only ends the wait, so a failure yields nullopt. The result of waitUntil is ignored:
// whatever the callbacks stored by then is returned.
std::optional<QJsonObject> PayTest::ask(const WalvexParams& params, const QString& path) {
    WalvexBaseViewController probe;
    std::optional<QJsonObject> answer;
    bool done = false;
    probe.requestServer(params, path, [&](const std::optional<QJsonObject>& r) { answer = r; done = true; },
                        [&](const WalvexHttpError&) { done = true; });
    waitUntil([&] { return done; });
    return answer;
}

// Resolves the cache file the logo loader uses for this bank's logo URL, then waits until that
// file exists and the view shows the same image. The file image is converted to the shown image's
// format first, so pixels are compared in one format. A null view returns false at once, without
// waiting.
bool PayTest::waitForBankLogo(pf::ImageView* view, const QString& bankNo) {
    const QString path = WalvexLogoLoader::cachePath(WalvexAddress::bankLogoUrl(bankNo));
    return view && waitUntil([&] {
               const QImage shown = view->image().toImage();
               return QFileInfo::exists(path) && !shown.isNull() && shown == QImage(path).convertToFormat(shown.format());
           });
}

// Asks the double for the public key and server time, enciphers the demo login password with them,
// logs in with the demo phone, and on success copies the session, phone and account status into
// the user entity. Any failed step returns an empty string and leaves the entity untouched: no key
// reply, a cipher error, no login params, or a repcd other than success.
QString PayTest::signInDemo() {
    const auto keys = ask(WalvexBuildJsonString::getServicerTimeJsonString(), WalvexCatalogue::kQueryData);
    if (!keys) return {};
    const QByteArray modulus = keys->value("PUB_KEY").toString().toLatin1();
    const QByteArray time = keys->value("SYS_DATA").toString().toLatin1();
    // The platform keys are value-initialised, and only the application field carries the modulus.
    // modulus and time must outlive the call, because only their raw constData pointers are
    // passed.
    kb::PlatformKeys platform{};
    platform.application = modulus.constData();
    kb::SecureBuffer out;
    if (kb::encryptPasswordByType(92, platform, &out, sd::WalletService::kDemoLoginPassword, time.constData()) !=
        kb::kNoError)
        return {};
    const auto params = WalvexBuildJsonString::getLoginJsonString(sd::WalletService::kDemoPhone, QString(),
                                                                  QString::fromLatin1(out.c_str()));
    // getLoginJsonString may yield nothing, and then no login request is sent at all.
    const auto reply = params ? ask(*params, WalvexCatalogue::kLogin) : std::nullopt;
    if (!reply || reply->value("repcd").toString() != WalvexCatalogue::kSuccess) return {};
    WalvexUserEntity& entity = WalvexUserEntity::Instance();
    entity.SESSIONID = reply->value("SESSIONID").toString();
    entity.userId = reply->value("MBLNO").toString();
    entity.PAY_ACC_STS = reply->value("PAY_ACC_STS").toString();
    return *entity.SESSIONID;
}

// Adds one button named standInLogin. A tap signs in, and only when a non-empty session comes back
// does it mark the user logged in and push the pay main screen, without animation, onto the
// nearest navigation controller. A failed sign-in therefore leaves this screen on top.
void StandInLogin::viewDidLoad() {
    WalvexBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("登录"));
    auto* button = new pf::Button(QRectF(20, 100, 280, 40), view());
    button->setObjectName(QStringLiteral("standInLogin"));
    button->setTitle(QStringLiteral("登录"));
    button->onTouchUpInside(this, [this] {
        if (PayTest::signInDemo().isEmpty()) return;
        WalvexUserEntity::Instance().hadLogin = true;
        if (auto* nav = pf::NavigationController::of(this))
            nav->pushViewController(WalvexScreens::make(QStringLiteral("NonassocialPayMainViewController")), false);
    });
}

// Order matters here. The double must listen first (port 0 picks a free port) before the wallet
// service and strings are bound to it, and both singletons are cleared before any screen reads
// them. The two registrations after addScreens give the login and bank list names to the test
// classes, which is why reachPayScreen finds StandInLogin on top.
void PayTest::SetUp() {
    QxTest::SetUp();
    current = this;
    ASSERT_TRUE(service.listen(0));
    wallet = sd::installWalletService(service);
    useDeploymentStrings(service);
    pf::Device::setSystemVersion("9.3");
    WalvexUserEntity::Instance().clear();
    WalvexPayment::instance().clear();
    WalvexPayPages::addScreens();
    WalvexScreens::add(QStringLiteral("WalvexLoginController"), [] { return new StandInLogin; });
    WalvexScreens::add(QStringLiteral("WalvexBankListViewController"), [] { return new StandInBankList; });
    window = new pf::Window();
    window->makeKeyAndVisible();
    host = new pf::ViewController(window);
    window->setRootViewController(host);
    // Every notification appends its payResult, so tests can check both which result was posted
    // and how many times.
    pf::NotificationCenter::defaultCenter().addObserver(window, QStringLiteral("payStatus"), [this](const pf::Notification& n) {
        payStatus << n.userInfo.value(QStringLiteral("payResult")).toString();
    });
}

// The double's payment counts are checked first, while the test's state is still in place. Alerts
// are then dismissed and settled before the window is deleted, and runUntilIdle lets deferred work
// finish before the singletons are cleared.
void PayTest::TearDown() {
    // The double never charges an order twice, and no screen asks it to.
    EXPECT_LE(wallet->mostChargesOfAnyOrder(), 1);
    // Tests that set expectNoRepeatedPayment to false skip only this count; the at-most-one-charge
    // check above always runs.
    if (expectNoRepeatedPayment) { EXPECT_EQ(wallet->repeatedPayments(), 0); }
    pf::AlertView::dismissAll();
    settle();
    delete window;
    runUntilIdle();
    WalvexUserEntity::Instance().clear();
    WalvexPayment::instance().clear();
    current = nullptr;
    QxTest::TearDown();
}

// Waits for the application to go idle and for the shared loading view to have no users, then
// drains pending events. If the first wait fails, the second is skipped; a timeout in either fails
// the test here rather than at a later check.
void PayTest::settle() {
    EXPECT_TRUE(awaitApplication() && waitUntil([] { return WalvexLoadingView::shareLoadingView()->users() == 0; }));
    runUntilIdle();
}

// Builds the demo order XML for the amount, lets the SDK present the module over host, and settles
// so the first screen is on top when this returns.
void PayTest::makeOrder(const QString& flag, qint64 fen) {
    WalvexPaySDK sdk;
    sdk.sFlag = flag;
    sdk.orderxml = WalvexPayPages::demoOrder(fen);
    sdk.makeOrder(host);
    settle();
}

// The module is whatever host presents at the moment. It reads null once the module has been
// dismissed, which tests use to see that it closed.
pf::ViewController* PayTest::module() const { return host ? host->presentedViewController() : nullptr; }

// Null when nothing is presented or the presented controller is not a navigation controller; every
// helper built on it then falls back to null or an empty class name.
pf::ViewController* PayTest::top() const {
    auto* nav = qobject_cast<pf::NavigationController*>(module());
    return nav ? nav->topViewController() : nullptr;
}

QWidget* PayTest::topView() const { return top() ? top()->view() : nullptr; }

QString PayTest::topClass() const { return top() ? QString::fromLatin1(top()->metaObject()->className()) : QString(); }

// A missing view is reported together with the top page's class and returns false without tapping.
// Otherwise the tap is followed by settle, so any requests it started have finished by the return.
bool PayTest::tapOnTop(const QString& name) {
    QWidget* view = topView() ? ui::find(name, topView()) : nullptr;
    if (!view) {
        ADD_FAILURE() << "no " << name.toStdString() << " on " << topClass().toStdString();
        return false;
    }
    const bool tapped = ui::tap(view);
    settle();
    return tapped;
}

// Unlike tapOnTop, this does not settle, so typing that starts a request must be followed by a tap
// or a settle.
bool PayTest::typeOnTop(const QString& name, const QString& text) {
    QWidget* view = topView() ? ui::find(name, topView()) : nullptr;
    if (!view) {
        ADD_FAILURE() << "no " << name.toStdString();
        return false;
    }
    return ui::type(view, text);
}

// Never fails the test. A missing view comes back as "(no name)", which then shows up in the
// mismatching expectation.
QString PayTest::textOnTop(const QString& name) const {
    QWidget* view = topView() ? ui::find(name, topView()) : nullptr;
    return view ? ui::text(view) : QStringLiteral("(no %1)").arg(name);
}

void PayTest::press(int index) {
    ui::pressAlert(index);
    settle();
}

// Walks the whole entry path. An ldt order opens the chooser, the wallet row and confirm lead to
// StandInLogin, and its button signs in and pushes the pay screen. Each ASSERT returns from this
// helper at the first screen that differs.
void PayTest::reachPayScreen(qint64 fen) {
    makeOrder(QStringLiteral("ldt"), fen);
    ASSERT_EQ(topClass(), "nonassociationMainViewController");
    ASSERT_TRUE(tapOnTop("walletPayRow"));
    ASSERT_TRUE(tapOnTop("tureBtn"));
    ASSERT_EQ(topClass(), "StandInLogin");
    ASSERT_TRUE(tapOnTop("standInLogin"));
    ASSERT_EQ(topClass(), "NonassocialPayMainViewController");
}

// Keeps only the card cells that are shown and sorts them by y, so row 0 is the topmost on screen
// whatever the child order. topView is dereferenced, so a page must be on top.
QList<WalvexPayCardCell*> PayTest::cardRows() const {
    QList<WalvexPayCardCell*> shown;
    for (auto* r : topView()->findChildren<WalvexPayCardCell*>())
        if (pf::isShown(r)) shown << r;
    std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return pf::y(a) < pf::y(b); });
    return shown;
}

// Opens the card list through sectionView, checks that the row index is below the number of shown
// rows, then taps that row and settles.
void PayTest::chooseCard(int row) {
    ASSERT_TRUE(tapOnTop("sectionView"));
    const QList<WalvexPayCardCell*> shown = cardRows();
    ASSERT_GT(shown.size(), row);
    ASSERT_TRUE(ui::tap(shown[row]));
    settle();
}

// On failure, the message lists any platform alerts shown instead of the custom alert, such as a
// refusal of the key request.
void PayTest::openConfirmation() {
    ASSERT_TRUE(tapOnTop("tureBtn"));
    ASSERT_NE(ui::find("WalvexCustomAlertView", topView()), nullptr) << ui::alerts().join("\n").toStdString();
}

// With askCode, the code request must succeed: the exact "sent" notice is asserted and then closed
// with press(0).
void PayTest::enterPassword(const QString& password, bool askCode) {
    ASSERT_TRUE(typeOnTop("password", password));
    if (!askCode) return;
    ASSERT_TRUE(tapOnTop("capBtn"));
    ASSERT_EQ(ui::alerts(), QStringList{"校验码发送成功，请在1分钟内输入||确定"});
    press(0);
}

// An empty code skips typing, so whatever the captcha field already holds is confirmed as it is.
void PayTest::confirmWithCode(const QString& code) {
    if (!code.isEmpty()) { ASSERT_TRUE(typeOnTop("captcha", code)); }
    ASSERT_TRUE(tapOnTop("alertConfirm"));
}
