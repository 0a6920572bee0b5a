/*
 * Keeps the signed-in session (skin, session key, chosen consumer number and name, account) in
 * user defaults and in memory, restoring it at launch and clearing it on logout or a bad stored
 * account. Launch restores the session before it builds the window, and shows the hub's loading
 * page as the window's root. It then registers push, sharing and keyboard handling. Pages are kept
 * by the hub under identifier strings, and the delegate reaches the login, shell and loading pages
 * and the left menu through it. Listeners learn of account changes through accountChanged.
 */
#include "AppDelegate.h"
#include <QDebug>
#include <QUrl>
#include "Device.h"
#include "Font.h"
#include "KeyboardManager.h"
#include "MapEngine.h"
#include "NavigationBarAppearance.h"
#include "PaymentURLEntry.h"
#include "PushRegistry.h"
#include "QXMobileNumber.h"
#include "Screen.h"
#include "SharingRegistry.h"
#include "Strings.h"
#include "UrlOpener.h"
#include "UserDefaults.h"
#include "View.h"
#include "ViewController.h"
#include "Window.h"

namespace {
// Created on the first App() call and deleted by resetApp(); the next App() after a reset builds a
// fresh delegate whose session is empty until restoreSession() runs again.
AppDelegate* g_app = nullptr;

// Writes a text under a key, or removes the key for a null text.
void storeOrRemove(pf::UserDefaults& defaults, const QString& value, const QString& key) {
    // Only a null QString removes the key: an empty but non-null text is written as an empty
    // value.
    if (value.isNull()) defaults.removeObjectForKey(key);
    else defaults.setString(value, key);
}

// A deployment value of the strings table; null when the deployment gives none.
QString deploymentValue(const char* key) {
    return pf::Strings::valueOrEmpty(QLatin1String(key));
}

// Hub keys for the pages: the loading page becomes the window's first root, and the login and
// shell pages are looked up under theirs.
constexpr const char* kLoadingPage = "id_LoadingViewController";
constexpr const char* kLoginPage = "id_LoginViewController";
constexpr const char* kShellPage = "id_RootViewController";
} // namespace

AppDelegate::AppDelegate() : hub_(new QXPageHub(this)) {}

AppDelegate::~AppDelegate() {
    // Page views live on the window: the window goes before the pages (the hub's).
    window_.reset();
}

AppDelegate* AppDelegate::App() {
    if (!g_app) g_app = new AppDelegate();
    return g_app;
}

void AppDelegate::resetApp() {
    delete g_app;
    g_app = nullptr;
}

void AppDelegate::restoreSession() {
    using namespace QXSession;
    auto& defaults = pf::UserDefaults::standard();
    // On the first launch the default skin is written, so every later launch finds the key.
    if (defaults.hasKey(SkinKey)) {
        currentSkin_ = defaults.stringForKey(SkinKey);
    } else {
        defaults.setString(DefaultSkin, SkinKey);
        currentSkin_ = DefaultSkin;
    }
    // The value is written only when the key is absent: a value already stored is never
    // overwritten.
    if (!defaults.hasKey(LoadingImageKey)) defaults.setString(QStringLiteral("1"), LoadingImageKey);
    // A missing key means a guest; the key itself stays absent.
    sessionKey_ = defaults.hasKey(SessionKeyKey) ? defaults.stringForKey(SessionKeyKey) : QString(GuestMarker);
    // Each choice is read only when its key exists; otherwise the member keeps whatever it held.
    if (defaults.hasKey(ChoseConsnoKey)) ChoseConsNo_ = defaults.stringForKey(ChoseConsnoKey);
    if (defaults.hasKey(ChoseConsnameKey)) ChosConsName_ = defaults.stringForKey(ChoseConsnameKey);
    // The organisation number is deliberately not restored.
    restoreAccount();
}

// An earlier version kept the account as typed: it is read, and stored, as its digits. One that
// is no mobile number is never taken: nothing is kept or sent under it.
void AppDelegate::restoreAccount() {
    auto& defaults = pf::UserDefaults::standard();
    const QString key = QString::fromLatin1(QXSession::AccountKey);
    if (!defaults.hasKey(key)) return;
    const QString stored = defaults.stringForKey(key);
    const QString account = QXMobileNumber::account(stored);
    // A normalised account that differs from what was stored is written back, so the next launch
    // reads it unchanged.
    if (QXMobileNumber::isMobile(account)) {
        currentlogionAccount_ = account;
        if (account != stored) defaults.setString(account, key);
    } else if (isLoggedIn()) {
        qWarning("the stored session's account is no mobile number: it is not signed in");
        sessionKey_ = QString::fromLatin1(QXSession::GuestMarker);
        endStoredSession();
    }
}

// Each value goes through storeOrRemove, so a null argument removes its key. The organisation
// number is set only here, and endStoredSession() does not clear it.
void AppDelegate::RecordConsno(const QString& consNo, const QString& consName, const QString& consOrgno) {
    using namespace QXSession;
    ChoseConsNo_ = consNo;
    ChosConsName_ = consName;
    ChosConsOrgno_ = consOrgno;
    auto& defaults = pf::UserDefaults::standard();
    storeOrRemove(defaults, consNo, ChoseConsnoKey);
    storeOrRemove(defaults, consName, ChoseConsnameKey);
    storeOrRemove(defaults, consOrgno, ChoseConsorgnoKey);
}

void AppDelegate::logOut() {
    // The wipe object is built from the factory on first use and kept. With neither a wipe object
    // nor a factory, the stored session still ends below.
    if (!dao_ && daoFactory_) dao_ = daoFactory_();
    if (dao_) dao_->logOut();
    else qWarning() << "logOut: no local wipe installed, local tables kept";
    endStoredSession();
}

// The signal is emitted only when the normalised account differs from the current one, so entering
// the same number twice signals once.
void AppDelegate::setCurrentlogionAccount(const QString& typed) {
    const QString account = QXMobileNumber::account(typed);
    const bool another = account != currentlogionAccount_;
    currentlogionAccount_ = account;
    if (another) emit accountChanged();
}

// Empties the in-memory choices and account, stores the guest marker as the session key and
// removes the account and choice keys. accountChanged is emitted on every call, even when nothing
// was set.
void AppDelegate::endStoredSession() {
    using namespace QXSession;
    const QString empty = QStringLiteral("");
    ChoseConsNo_ = empty;
    ChosConsName_ = empty;
    currentlogionAccount_ = empty;

    auto& defaults = pf::UserDefaults::standard();
    defaults.setString(GuestMarker, SessionKeyKey);
    defaults.removeObjectForKey(AccountKey);
    defaults.removeObjectForKey(ChoseConsnoKey);
    defaults.removeObjectForKey(ChoseConsnameKey);
    emit accountChanged();
}

void AppDelegate::CallNumber(const QString& number) {
    // An empty number opens nothing, and nothing else about the number is checked.
    if (number.isEmpty()) return;
    pf::UrlOpener::openURL(QUrl(QStringLiteral("tel:") + number));
}

// Logged in means a non-empty key that is not the guest marker.
bool AppDelegate::isLoggedInKey(const QString& key) {
    return !key.isEmpty() && key != QLatin1String(QXSession::GuestMarker);
}

QColor AppDelegate::skinColor(const QString& skin) {
    // Only the green skin name gives green: every other name, the default included, gives blue.
    if (skin == QLatin1String(QXSession::GreenSkin)) return QColor(78, 172, 53);
    return QColor(37, 136, 214);
}

// --- start-up -----------------------------------------------------------------

bool AppDelegate::didFinishLaunchingWithOptions() {
    // The map engine starts first, and restoreSession() must run before anything reads the account
    // or skin.
    startMapEngine();
    restoreSession();
    if (!window_) setWindow(new pf::Window());
    pf::ViewController* start = hub_->keptPage(QLatin1String(kLoadingPage));
    pf::setBackgroundColor(window_.get(), Qt::white);
    // With no kept loading page the window is still shown, but without a root page.
    if (start) window_->setRootViewController(start);
    window_->makeKeyAndVisible();
    pf::PushRegistry::shared().setApplicationIconBadgeNumber(0);
    registerForPushNotifications();
    setCurrentSysterHeaderColor();
    registerSharing();
    configureKeyboardManager();
    return true;
}

void AppDelegate::startMapEngine() {
    mapManager_ = std::make_unique<pf::MapEngine>();
    if (!mapManager_->start(deploymentValue(QXSession::MapAccessKey), this))
        qDebug().noquote() << "manager start failed!";
}

void AppDelegate::onGetNetworkState(int state) { qDebug().noquote() << QStringLiteral("onGetNetworkState %1").arg(state); }

void AppDelegate::onGetPermissionState(int state) {
    qDebug().noquote() << QStringLiteral("onGetPermissionState %1").arg(state);
}

void AppDelegate::registerForPushNotifications() {
    auto& push = pf::PushRegistry::shared();
    push.setTokenHandler([](const QByteArray& token) {
        AppDelegate::App()->didRegisterForRemoteNotificationsWithDeviceToken(token);
    });
    const int types = pf::PushRegistry::Alert | pf::PushRegistry::Badge | pf::PushRegistry::Sound;
    // Systems above version 8 register the notification settings and then remote notifications;
    // older ones use the single types call.
    if (pf::Device::systemVersionNumber() > 8) {
        push.registerUserNotificationSettings(types);
        push.registerForRemoteNotifications();
    } else {
        push.registerForRemoteNotificationTypes(types);
    }
}

void AppDelegate::setCurrentSysterHeaderColor() {
    const double scale = pf::Screen::scale();
    // Measured in device pixels: a screen 375 points wide at scale 2 gives 750×100 pixels, which
    // the pixel ratio of 2 turns back into 375×50 points. It is filled transparent, so the bar
    // shows no background.
    QPixmap clear(QSize(qRound(pf::Screen::width() * scale), qRound(50 * scale)));
    clear.setDevicePixelRatio(scale);
    clear.fill(Qt::transparent);
    pf::NavigationBarAppearance::setBackgroundImage(clear);
    pf::NavigationBarAppearance::setTitleFont(pf::systemFont(20));
    pf::NavigationBarAppearance::setShadowImage(QPixmap());
}

void AppDelegate::registerSharing() {
    using namespace QXSession;
    using Platform = pf::SharingRegistry::Platform;
    auto& sharing = pf::SharingRegistry::shared();
    // All three platforms are registered, but only Messaging and InstantMessenger are connected
    // here; Microblog is configured without a connect call.
    sharing.registerApp(deploymentValue(ShareAppKey),
                        {Platform::Messaging, Platform::Microblog, Platform::InstantMessenger});
    sharing.connectPlatform(Platform::Messaging);
    sharing.connectPlatform(Platform::InstantMessenger);
    const QString ssoAndWeb = QStringLiteral("SSOAndWeb");
    sharing.configurePlatform(Platform::Messaging, {{"appId", deploymentValue(ShareMessagingAppId)},
                                                    {"appSecret", deploymentValue(ShareMessagingAppSecret)}});
    sharing.configurePlatform(Platform::Microblog,
                              {{"appKey", deploymentValue(ShareMicroblogAppKey)},
                               {"appSecret", deploymentValue(ShareMicroblogAppSecret)},
                               {"redirectUri", pf::QXLocalizedString(QLatin1String(ShareRedirectAddress))},
                               {"authType", ssoAndWeb}});
    sharing.configurePlatform(Platform::InstantMessenger, {{"appId", deploymentValue(ShareMessengerAppId)},
                                                           {"appKey", deploymentValue(ShareMessengerAppKey)},
                                                           {"authType", ssoAndWeb}});
}

void AppDelegate::configureKeyboardManager() {
    auto& keyboard = pf::KeyboardManager::shared();
    keyboard.setEnable(true);
    keyboard.setShouldResignOnTouchOutside(true);
    keyboard.setKeyboardDistanceFromTextField(60);
    keyboard.setEnableAutoToolbar(true);
}

// Hex in groups of four bytes, with spaces between groups, inside angle brackets: bytes 01 02 03
// 04 05 give "<01020304 05>". An empty token gives a null text.
QString AppDelegate::deviceTokenText(const QByteArray& token) {
    if (token.isEmpty()) return {};
    QString text = QStringLiteral("<");
    for (int i = 0; i < token.size(); i += 4) {
        if (i > 0) text += u' ';
        text += QString::fromLatin1(token.mid(i, 4).toHex());
    }
    return text + u'>';
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token) {
    const QString text = deviceTokenText(token);
    auto& defaults = pf::UserDefaults::standard();
    // The first token stays: the login sends the one stored.
    if (!text.isEmpty() && !defaults.hasKey(QXSession::DeviceTokenKey))
        defaults.setString(text, QXSession::DeviceTokenKey);
}

bool AppDelegate::openURL(const QUrl& url) {
    const auto log = [](const QVariantMap& result) { qDebug().noquote() << "result=" << result; };
    // Every URL is processed as a payment result, and one whose host is "platformapi" is also
    // processed as an auth result. The method returns true in every case.
    pf::PaymentURLEntry::process(pf::PaymentURLEntry::Kind::PaymentResult, url, log);
    if (url.host() == QLatin1String("platformapi"))
        pf::PaymentURLEntry::process(pf::PaymentURLEntry::Kind::AuthResult, url, log);
    return true;
}

// --- window and hub ---------------------------------------------------------------

void AppDelegate::setWindow(pf::Window* window) {
    // Setting the same pointer again returns early, so reset() never deletes the window it would
    // keep. A different pointer deletes the old window.
    if (window_.get() == window) return;
    window_.reset(window);
}

void AppDelegate::viewChange(const QString& identifier, const QVariant& Params, bool Animation,
                             const QString& AnimationType1, const QString& AnimationSubType, double During,
                             pf::ViewController* Sender) {
    // Every page change goes through the hub against the current window, which may be null before
    // launch.
    hub_->viewChange(window_.get(), identifier, Params, Animation, AnimationType1, AnimationSubType, During, Sender);
}

pf::ViewController* AppDelegate::loginviewcontroller() const { return hub_->page(QLatin1String(kLoginPage)); }

void AppDelegate::setLoginviewcontroller(pf::ViewController* page) { hub_->setPage(QLatin1String(kLoginPage), page); }

pf::ViewController* AppDelegate::rootviewController() const { return hub_->page(QLatin1String(kShellPage)); }

pf::ViewController* AppDelegate::loadingViewController() const { return hub_->page(QLatin1String(kLoadingPage)); }

// Null when there is no shell page or it is no QXLeftMenuHost, so each of the three menu calls
// below does nothing in that case.
QXLeftMenuHost* AppDelegate::leftMenuHost() const { return dynamic_cast<QXLeftMenuHost*>(rootviewController()); }

void AppDelegate::ShowOrHideLeftMenu() {
    if (auto* shell = leftMenuHost()) shell->ShowOrHideLeftMenus();
}

void AppDelegate::HideLeftMenu() {
    if (auto* shell = leftMenuHost()) shell->HideLeftMenus();
}

void AppDelegate::passengerChose(const QString& title, const QString& message) {
    if (auto* shell = leftMenuHost()) shell->showPassengerChosePanel(title, message);
}
