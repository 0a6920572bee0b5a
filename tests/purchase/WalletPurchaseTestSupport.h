#pragma once
#include <string>
#include "PurchaseTestSupport.h"

namespace pf {
class NavigationController;
class ViewController;
} // namespace pf
namespace sd { class WalletService; }

// The purchase screens with the wallet module the application links presented over them:
// the wallet double's service at hand, a fresh wallet session, and the module's login and
// pay screens added as at start-up. The helpers act on the module's top screen, and those
// that touch it let the wallet settle after.
class WalletPurchaseTest : public PurchaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Until every wallet request is answered: the loading overlay counts the requests that
    // hold it, so it has no users left only then.
    void settleWallet();
    // The module presented over the root page, its top screen and that screen's class.
    pf::NavigationController* module() const;
    pf::ViewController* top() const;
    std::string topClass() const;
    // The view of that name on the top screen.
    QWidget* onTop(const char* name) const;
    // Taps it (a failure when it is missing) and settles the wallet; whether it was tapped.
    bool tapOnTop(const char* name);
    bool typeOnTop(const char* name, const QString& text);
    // Presses the topmost alert's button and settles the wallet.
    void pressAlert(int index);
    // The application ends as a kill ends it and starts anew on the same home: what it held
    // in memory is gone, a request it had out never answers it, and the new one knows only
    // what was written to the home's files.
    void killAndRestartApplication();

    sd::WalletService* wallet = nullptr;
};
