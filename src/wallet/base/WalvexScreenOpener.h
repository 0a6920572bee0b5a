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

    // The screen made and pushed on `from`'s navigation stack, or null (after the notice)
    // when no part added it.
    static pf::ViewController* push(pf::ViewController* from, const QString& className,
                                    const QVariantMap& properties = {}, bool animated = true);
    // The agreement page with the user service agreement.
    static bool pushUserAgreement(pf::ViewController* from);
};
