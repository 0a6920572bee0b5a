/*
 * Holds the process-wide session state in one lazily made AppDelegate and mirrors parts of it into
 * the user defaults. restoreSession reads those defaults at start-up and RecordConsno writes the
 * chosen customer. logOut wipes the local tables through a factory-made object and sets the stored
 * key back to the guest marker.
 */
#include "AppDelegate.h"
#include <QDebug>
#include <QUrl>
#include "UrlOpener.h"
#include "UserDefaults.h"

namespace {
// The shared instance: App() makes it, and resetApp() deletes it and sets it back to null so the
// next App() builds a fresh one.
AppDelegate* g_app = nullptr;

// Writes a text under a key, or removes the key for a null text.
void storeOrRemove(pf::UserDefaults& defaults, const QString& value, const QString& key) {
    // Only a null text removes the key; an empty text is stored as an empty string.
    if (value.isNull()) defaults.removeObjectForKey(key);
    else defaults.setString(value, key);
}
} // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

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
    // Only the first start writes the default skin; later starts read whatever was stored, so a
    // chosen skin survives restarts.
    if (defaults.hasKey(SkinKey)) {
        currentSkin_ = defaults.stringForKey(SkinKey);
    } else {
        defaults.setString(DefaultSkin, SkinKey);
        currentSkin_ = DefaultSkin;
    }
    // Writes "1" only when the key is absent and never overwrites a stored value.
    if (!defaults.hasKey(LoadingImageKey)) defaults.setString(QStringLiteral("1"), LoadingImageKey);
    // A missing key means a guest; the key itself stays absent.
    sessionKey_ = defaults.hasKey(SessionKeyKey) ? defaults.stringForKey(SessionKeyKey) : QString(GuestMarker);
    // Each absent key leaves its field untouched, which is null on a fresh delegate.
    if (defaults.hasKey(AccountKey)) currentlogionAccount_ = defaults.stringForKey(AccountKey);
    if (defaults.hasKey(ChoseConsnoKey)) ChoseConsNo_ = defaults.stringForKey(ChoseConsnoKey);
    if (defaults.hasKey(ChoseConsnameKey)) ChosConsName_ = defaults.stringForKey(ChoseConsnameKey);
    // The organisation number is deliberately not restored.
}

void AppDelegate::RecordConsno(const QString& consNo, const QString& consName, const QString& consOrgno) {
    using namespace QXSession;
    ChoseConsNo_ = consNo;
    ChosConsName_ = consName;
    ChosConsOrgno_ = consOrgno;
    auto& defaults = pf::UserDefaults::standard();
    // Unlike restoreSession, which never reads it back, this also stores the organisation number.
    storeOrRemove(defaults, consNo, ChoseConsnoKey);
    storeOrRemove(defaults, consName, ChoseConsnameKey);
    storeOrRemove(defaults, consOrgno, ChoseConsorgnoKey);
}

void AppDelegate::logOut() {
    using namespace QXSession;
    // The wipe object is made once, on the first logout with a factory, and is kept for later
    // logouts.
    if (!dao_ && daoFactory_) dao_ = daoFactory_();
    if (dao_) dao_->logOut();
    else qWarning() << "logOut: no local wipe installed, local tables kept";

    const QString empty = QStringLiteral("");
    ChoseConsNo_ = empty;
    ChosConsName_ = empty;
    currentlogionAccount_ = empty;

    auto& defaults = pf::UserDefaults::standard();
    // The stored key becomes the guest marker; a missing key would also read as the guest marker
    // on the next restoreSession.
    defaults.setString(GuestMarker, SessionKeyKey);
    defaults.removeObjectForKey(AccountKey);
    defaults.removeObjectForKey(ChoseConsnoKey);
    defaults.removeObjectForKey(ChoseConsnameKey);
}

void AppDelegate::CallNumber(const QString& number) {
    // isEmpty is also true for null; for example "96789" opens the URL tel:96789.
    if (number.isEmpty()) return;
    pf::UrlOpener::openURL(QUrl(QStringLiteral("tel:") + number));
}

bool AppDelegate::isLoggedInKey(const QString& key) {
    // A null key is also empty, so null, empty and the guest marker all count as logged out.
    return !key.isEmpty() && key != QLatin1String(QXSession::GuestMarker);
}
