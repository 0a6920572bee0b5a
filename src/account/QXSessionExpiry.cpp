/*
 * Ends a session the service reported as old, in one of two ways. expireFully makes a
 * QXSessionExpiry that owns its QXQxUserDAO, sends the logout and finishes in complete() on either
 * delegate callback. expireLocally needs no object. Both reach the login page through the hook
 * that setShowLoginPage installs.
 */
#include "QXSessionExpiry.h"
#include <QCoreApplication>
#include <algorithm>
#include <QLoggingCategory>
#include "AppDelegate.h"
#include "QXQxUserDAO.h"
#include "UserDefaults.h"

Q_DECLARE_LOGGING_CATEGORY(lcAccount)

namespace {
// A function-local static, so the hook exists whenever it is first set or read, whatever the order
// of static initialisation.
QXSessionExpiry::ShowLoginPage& loginPageHook() {
    static QXSessionExpiry::ShowLoginPage hook;
    return hook;
}
} // namespace

void QXSessionExpiry::setShowLoginPage(ShowLoginPage hook) { loginPageHook() = std::move(hook); }

void QXSessionExpiry::showLoginPage(const LoginPage& page) {
    // With no hook installed, only a warning is logged and no page changes.
    if (const auto& hook = loginPageHook()) hook(page);
    else qCWarning(lcAccount) << "session ended, but no login page can be shown: no navigation hook installed";
}

// With no owner, the procedure hangs off the application object, so Qt still deletes it at
// shutdown if no reply ever comes.
QXSessionExpiry::QXSessionExpiry(QObject* owner, std::function<void()> finished)
    : QObject(owner ? owner : QCoreApplication::instance()), dao_(new QXQxUserDAO(this)),
      finished_(std::move(finished)) {
    dao_->setDelegate(this);
}

QXSessionExpiry::~QXSessionExpiry() = default;

QXSessionExpiry* QXSessionExpiry::expireFully(QObject* owner, std::function<void()> finished) {
    auto* expiry = new QXSessionExpiry(owner, std::move(finished));
    expiry->start();
    return expiry;
}

bool QXSessionExpiry::expireFullyOn(const QString& word, QObject* owner) {
    if (word != QLatin1String("sessionisold")) return false;
    // Only direct children of this owner are checked. A child with done_ set is already leaving
    // through deleteLater, so it does not block a new expiry.
    const auto running = owner->findChildren<QXSessionExpiry*>(QString(), Qt::FindDirectChildrenOnly);
    if (std::none_of(running.begin(), running.end(), [](const QXSessionExpiry* e) { return !e->done_; }))
        expireFully(owner);
    return true;
}

void QXSessionExpiry::start() { dao_->RequestDataLogout(AppDelegate::App()->sessionKey()); }

void QXSessionExpiry::complete() {
    // The guard makes a second callback a no-op.
    if (done_) return;
    done_ = true;
    // The stored rows are wiped before the key is cleared.
    dao_->deleteAtRow(-1);
    AppDelegate::App()->setSessionKey(QString());
    pf::UserDefaults::standard().setString(QString::fromLatin1(QXSession::GuestMarker),
                                           QString::fromLatin1(QXSession::SessionKeyKey));
    showLoginPage({false, 0.5});
    if (finished_) finished_();
    // deleteLater, not delete: complete runs inside the DAO's delegate call, and the DAO is this
    // object's child.
    deleteLater();
}

void QXSessionExpiry::expireLocally() {
    // Unlike the full expiry, the kept login page's password fields are emptied here.
    AppDelegate::App()->logOut();
    showLoginPage({true, 0.5});
}
