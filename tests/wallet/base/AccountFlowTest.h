#pragma once
#include <memory>
#include "NavigationController.h"
#include "QtPrinters.h"
#include "WalletTest.h"
#include "Window.h"

// A wallet login screen as the account screens see it: at the bottom of their stack, the
// screen the time-out and the end of a flow return to.
class LoginStandIn : public WalvexBaseViewController {
public:
    bool isWalletLoginScreen() const override { return true; }
};

// The account screens on a wallet navigation stack above a stand-in login screen, in a
// visible window, against the wallet double. Stand-ins are added under the class names of
// the screens other parts of the module make (login, agreement page, pay screen).
class AccountFlowTest : public WalletTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes `screen` above the login stand-in and lays it out.
    template <class Screen> Screen* open() {
        auto* screen = new Screen;
        nav->pushViewController(screen, false);
        runUntilIdle();
        return screen;
    }
    pf::ViewController* top() const { return nav->topViewController(); }
    // A view of the top screen by object name or tag.
    QWidget* view(const QString& name) const;
    QWidget* view(int tag) const;
    bool tap(const QString& name) { return ui::tap(view(name)); }
    bool type(const QString& name, const QString& text) { return ui::type(view(name), text); }
    // Runs until no wallet request is in flight.
    void settle();
    // The one alert on screen as "title|message|buttons", then presses its first button.
    QString takeAlert();
    // The operations the double answered, in order (scripted answers are not among them).
    QStringList operations() const;
    QJsonObject lastData(const QString& operation) const;
    // The password sealed in `field` of the last call of `operation`, as the double opens it.
    QString opened(const QString& operation, const QString& field) const;

    std::unique_ptr<pf::Window> window;
    pf::NavigationController* nav = nullptr;
    LoginStandIn* login = nullptr;
};
