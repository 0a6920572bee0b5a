#pragma once
#include <functional>
#include "WalvexBaseViewController.h"

// The view gallery's signed-in wallet: signs the demo wallet account in (its number and
// login password are deployment values of the strings table, "wallet-demo-account" and
// "wallet-demo-password"; a deployment without them has no such entry) and keeps the
// session in the entity as the wallet login does, then calls `done` with the outcome.
// Never on screen; it deletes itself once done.
class WalvexPayDemoSignIn : public WalvexBaseViewController {
    Q_OBJECT
public:
    static constexpr const char* kAccountKey = "wallet-demo-account";
    static constexpr const char* kPasswordKey = "wallet-demo-password";

    static bool isAvailable();
    static void start(std::function<void(bool signedIn)> done);

private:
    explicit WalvexPayDemoSignIn(std::function<void(bool)> done);
    void login(const QJsonObject& keys);
    void finish(const std::optional<QJsonObject>& reply);

    std::function<void(bool)> done_;
};
