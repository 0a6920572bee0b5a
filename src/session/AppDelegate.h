#pragma once
#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>
#include "MapGeneralDelegate.h"
#include "QXLeftMenuHost.h"
#include "QXLocalWipe.h"
#include "QXPageHub.h"

namespace pf {
class MapEngine;
class ViewController;
class Window;
} // namespace pf

// User-defaults keys and fixed values of the personal session.
namespace QXSession {
inline constexpr const char* GuestMarker = "passengerlogin";
inline constexpr const char* DefaultSkin = "blue";
inline constexpr const char* SkinKey = "newhydchoseskins";
inline constexpr const char* LoadingImageKey = "cshowloadingimage";
inline constexpr const char* SessionKeyKey = "currentloginSessionkey";
inline constexpr const char* AccountKey = "currentloginAccount";
inline constexpr const char* ChoseConsnoKey = "currentChoseConsno";
inline constexpr const char* ChoseConsnameKey = "currentChoseConsname";
inline constexpr const char* ChoseConsorgnoKey = "currentChoseConsorgno";
inline constexpr const char* DeviceTokenKey = "newhyduserDevicetoken";
inline constexpr const char* FirstLaunchKey = "firstLaunch";
inline constexpr const char* GreenSkin = "green";
// Strings-table entries of the deployment's outside services (no built-in values).
inline constexpr const char* MapAccessKey = "QXMapAccessKey";
inline constexpr const char* ShareAppKey = "QXShareAppKey";
inline constexpr const char* ShareMessagingAppId = "QXShareMessagingAppId";
inline constexpr const char* ShareMessagingAppSecret = "QXShareMessagingAppSecret";
inline constexpr const char* ShareMicroblogAppKey = "QXShareMicroblogAppKey";
inline constexpr const char* ShareMicroblogAppSecret = "QXShareMicroblogAppSecret";
inline constexpr const char* ShareMessengerAppId = "QXShareMessengerAppId";
inline constexpr const char* ShareMessengerAppKey = "QXShareMessengerAppKey";
// The share page of the mobile site (an address: the strings table may replace it).
inline constexpr const char* ShareRedirectAddress = "http://app.power.example/hydh5/index.jsp?from=iosshare";
} // namespace QXSession

// The application's delegate: the one process-wide holder of the personal session
// state, reached by every page through AppDelegate::App(). Setting a property changes
// memory only; the user defaults are written by restoreSession(), RecordConsno() and
// logOut() (and by the login page).
//
// Text properties use Qt's null QString for "nothing" (a key that was never stored),
// which the pages tell apart from the empty text a logout leaves behind.
//
// It also owns the window and the navigation hub with the pages it keeps, and runs
// the start-up (didFinishLaunchingWithOptions) once the pages are registered.
class AppDelegate : public QObject, public pf::MapGeneralDelegate {
    Q_OBJECT
public:
    // The shared delegate, made on first use; never create another.
    static AppDelegate* App();
    // Drops the shared delegate (tests, or the end of the run before the
    // application object goes); the next App() starts from nothing again.
    static void resetApp();

    ~AppDelegate() override;

    // --- session state -------------------------------------------------------
    // Session key of the personal service, the guest marker, or null.
    QString sessionKey() const { return sessionKey_; }
    void setSessionKey(const QString& key) { sessionKey_ = key; }
    // Mobile number of the logged-in account, as the service knows it (QXMobileNumber).
    QString currentlogionAccount() const { return currentlogionAccount_; }
    // Takes the number as the service knows it, however it was typed; another account than
    // the one before announces itself (accountChanged).
    void setCurrentlogionAccount(const QString& account);
    // The customer number chosen on the personal pages, its name and organisation.
    QString ChoseConsNo() const { return ChoseConsNo_; }
    void setChoseConsNo(const QString& no) { ChoseConsNo_ = no; }
    QString ChosConsName() const { return ChosConsName_; }
    void setChosConsName(const QString& name) { ChosConsName_ = name; }
    QString ChosConsOrgno() const { return ChosConsOrgno_; }
    void setChosConsOrgno(const QString& orgno) { ChosConsOrgno_ = orgno; }
    // Name of the current skin, "blue" or "green".
    QString currentSkin() const { return currentSkin_; }
    void setCurrentSkin(const QString& skin) { currentSkin_ = skin; }

    // Start-up: reads the session from the user defaults and writes the defaults
    // of absent keys (skin, splash image key). A stored account is read as the number the
    // service knows (and stored so); a signed-in session whose account is no mobile number
    // ends, as endStoredSession() does: nothing is sent under it.
    void restoreSession();

    // Records the chosen customer number in memory and in the user defaults;
    // a null argument removes its key.
    void RecordConsno(const QString& consNo, const QString& consName, const QString& consOrgno);

    // The local logout: wipes the user's local tables, clears account and chosen
    // customer and stores the guest marker. The in-memory session key, the
    // organisation number, the skin and the published content survive it.
    void logOut();
    // The stored session ends without touching the tables (a database built anew holds
    // none): account, chosen customer and key leave the user defaults, the guest marker
    // stays; in memory the account and chosen customer are cleared.
    void endStoredSession();

signals:
    // The account the personal pages serve changed: the session ended (logout) or
    // another account signed in. The pages the hub keeps drop what they hold of the
    // previous account (entries, rows, pending report), staying kept themselves.
    void accountChanged();

public:
    // Dials a telephone number; an empty number does nothing.
    void CallNumber(const QString& number);

    // The logged-in test: a key that is not null, not empty and not the guest marker.
    static bool isLoggedInKey(const QString& key);
    bool isLoggedIn() const { return isLoggedInKey(sessionKey_); }

    // --- skins ------------------------------------------------------------------
    // The header colour of the current skin (blue for an unknown skin).
    QColor getsetColor() const { return skinColor(currentSkin_); }
    static QColor skinColor(const QString& skin);

    // --- start-up and the platform's callbacks ---------------------------------
    // The start-up sequence: map engine, session, window with the start page (made
    // by the hub's registered factory), badge, push registration, navigation bars,
    // sharing, keyboard manager. Returns true.
    bool didFinishLaunchingWithOptions();
    // Stores the first device token the platform hands over; later ones are ignored.
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token);
    // The text form of a device token: "<" hex digits in groups of 4 bytes ">";
    // empty for no bytes.
    static QString deviceTokenText(const QByteArray& token);
    // The URL entry of the outside payment service: hands the URL on; always true.
    bool openURL(const QUrl& url);
    void onGetNetworkState(int state) override;
    void onGetPermissionState(int state) override;
    // The transparent navigation bars without hairline.
    void setCurrentSysterHeaderColor();
    pf::MapEngine* mapManager() const { return mapManager_.get(); }

    // --- the window and the navigation hub -------------------------------------
    pf::Window* window() const { return window_.get(); }
    // Takes the window over (the old one goes).
    void setWindow(pf::Window* window);
    QXPageHub& hub() { return *hub_; }
    // One change of the whole screen (see QXPageHub): the page named by `identifier`
    // gets `Params` as its row says and becomes the window's root page, with a
    // transition on the sender's window when `Animation` is true and a sender is given.
    void viewChange(const QString& identifier, const QVariant& Params, bool Animation,
                    const QString& AnimationType1, const QString& AnimationSubType, double During,
                    pf::ViewController* Sender);
    // The pages the rest of the application reaches directly.
    pf::ViewController* loginviewcontroller() const;
    void setLoginviewcontroller(pf::ViewController* page);
    pf::ViewController* rootviewController() const;
    pf::ViewController* loadingViewController() const;

    // Relays to the kept shell's left menu; nothing while no shell is kept.
    void ShowOrHideLeftMenu();
    void HideLeftMenu();
    void passengerChose(const QString& title, const QString& message);

    // --- what logOut needs of the data layer ---------------------------------
    // Makes the object that wipes the local tables; the data layer installs it.
    using DaoFactory = std::function<std::unique_ptr<QXLocalWipe>()>;
    void setDaoFactory(DaoFactory factory) { daoFactory_ = std::move(factory); }
    bool hasDaoFactory() const { return bool(daoFactory_); }
    // The wipe object made on the first logout (null before).
    QXLocalWipe* dao() const { return dao_.get(); }

private:
    AppDelegate();
    void restoreAccount();
    void startMapEngine();
    void registerForPushNotifications();
    void registerSharing();
    static void configureKeyboardManager();
    QXLeftMenuHost* leftMenuHost() const;

    QString sessionKey_;
    QString currentlogionAccount_;
    QString ChoseConsNo_;
    QString ChosConsName_;
    QString ChosConsOrgno_;
    QString currentSkin_;
    DaoFactory daoFactory_;
    std::unique_ptr<QXLocalWipe> dao_;
    std::unique_ptr<pf::MapEngine> mapManager_;
    // Declared before the window: the window (with the page views) goes first.
    QXPageHub* hub_;
    std::unique_ptr<pf::Window> window_;
};
