#pragma once
#include <QObject>
#include <functional>
#include "QXRequestDelegate.h"

class QXQxUserDAO;

// The one home of the two ways a page ends a session that the service answered with
// "sessionisold"; both end on the login page.
//
//   QXSessionExpiry::expireFully(this);   // logout request, then the local wipe and the login page
//   QXSessionExpiry::expireLocally();     // AppDelegate::logOut and the login page, nothing sent
//
// The full expiry finishes whatever the logout request yields (an answer of any content,
// an empty reply or a transport failure): the account's tables are wiped, the in-memory
// session key becomes null and the stored session key the guest marker, so that the next
// start does not reopen the shell with a dead key.
//
// Showing the login page belongs to the navigation hub, which installs the hook; the
// page is put at the window's root with a push from the left of `duration` seconds.
class QXSessionExpiry : public QObject, public QXRequestDelegate {
    Q_OBJECT
public:
    struct LoginPage {
        bool emptyPasswordFields = false; // the kept login page's password and check-code fields
        double duration = 0.5;
    };
    using ShowLoginPage = std::function<void(const LoginPage&)>;
    static void setShowLoginPage(ShowLoginPage hook);

    // Starts the full expiry with the session key of AppDelegate. The procedure lives as a
    // child of `owner` (the page), so it ends unfinished only with its owner; `finished`
    // runs after the login page was asked for.
    static QXSessionExpiry* expireFully(QObject* owner, std::function<void()> finished = {});
    // A page's reply word: "sessionisold" starts the full expiry for `owner` (once, however
    // many of its replies say so meanwhile) and returns true; any other word returns false.
    static bool expireFullyOn(const QString& word, QObject* owner);
    static void expireLocally();

    ~QXSessionExpiry() override;

private:
    QXSessionExpiry(QObject* owner, std::function<void()> finished);
    void start();
    void complete();
    static void showLoginPage(const LoginPage& page);

    void BeginRequest() override {}
    void SuccessRequest(const QByteArray&) override { complete(); }
    void FailedRequest(const QString&) override { complete(); }

    QXQxUserDAO* dao_;
    std::function<void()> finished_;
    bool done_ = false;
};
