#pragma once
#include <QString>
#include <QVariantMap>

class WalvexBaseViewController;
namespace pf { class ViewController; }

// Pushes a wallet screen of another part of the module by its class name, with the values
// it takes set as properties before the push. When that part is not in the application,
// `from` shows kUnavailable and stays where it is.
class WalvexScreenPush {
public:
    static constexpr const char* kUnavailable = "该功能暂未开放";

    static pf::ViewController* push(WalvexBaseViewController* from, const QString& className,
                                    const QVariantMap& properties = {}, bool animated = true);
};
