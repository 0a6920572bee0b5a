#pragma once
#include <QString>
#include <QVariantMap>

namespace pf {
class ViewController;
}

// Pushes a wallet screen of another part of the module by its class name (WalvexScreens),
// with the values it takes set as properties first. When no part added that screen, a
// notice says so and the caller stays where it is.
class WalvexScreenOpener {
public:
    static constexpr const char* kLoginScreen = "WalvexLoginController";
    static constexpr const char* kAgreementScreen = "PayProtocolViewController";
    static constexpr const char* kPayScreen = "NonassocialPayMainViewController";
    static constexpr const char* kUnavailable = "该功能暂不可用";

    // True when the screen was made and pushed (animated) on `from`'s navigation stack.
    static bool push(pf::ViewController* from, const QString& className, const QVariantMap& properties = {});
    // The agreement page with the user service agreement.
    static bool pushUserAgreement(pf::ViewController* from);
};
