#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include "QXLocalWipe.h"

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
} // namespace QXSession

// The application's delegate: the one process-wide holder of the personal session
// state, reached by every page through AppDelegate::App(). Setting a property changes
// memory only; the user defaults are written by restoreSession(), RecordConsno() and
// logOut() (and by the login page).
//
// Text properties use Qt's null QString for "nothing" (a key that was never stored),
// which the pages tell apart from the empty text a logout leaves behind.
class AppDelegate : public QObject {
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
    // Mobile number of the logged-in account.
    QString currentlogionAccount() const { return currentlogionAccount_; }
    void setCurrentlogionAccount(const QString& account) { currentlogionAccount_ = account; }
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
    // of absent keys (skin, splash image key).
    void restoreSession();

    // Records the chosen customer number in memory and in the user defaults;
    // a null argument removes its key.
    void RecordConsno(const QString& consNo, const QString& consName, const QString& consOrgno);

    // The local logout: wipes the user's local tables, clears account and chosen
    // customer and stores the guest marker. The in-memory session key, the
    // organisation number, the skin and the published content survive it.
    void logOut();

    // Dials a telephone number; an empty number does nothing.
    void CallNumber(const QString& number);

    // The logged-in test: a key that is not null, not empty and not the guest marker.
    static bool isLoggedInKey(const QString& key);
    bool isLoggedIn() const { return isLoggedInKey(sessionKey_); }

    // --- what logOut needs of the data layer ---------------------------------
    // Makes the object that wipes the local tables; the data layer installs it.
    using DaoFactory = std::function<std::unique_ptr<QXLocalWipe>()>;
    void setDaoFactory(DaoFactory factory) { daoFactory_ = std::move(factory); }
    bool hasDaoFactory() const { return bool(daoFactory_); }
    // The wipe object made on the first logout (null before).
    QXLocalWipe* dao() const { return dao_.get(); }

private:
    AppDelegate();

    QString sessionKey_;
    QString currentlogionAccount_;
    QString ChoseConsNo_;
    QString ChosConsName_;
    QString ChosConsOrgno_;
    QString currentSkin_;
    DaoFactory daoFactory_;
    std::unique_ptr<QXLocalWipe> dao_;
};
