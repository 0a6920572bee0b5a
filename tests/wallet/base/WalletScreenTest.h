#pragma once
#include <QStringList>
#include <memory>
#include "NavigationController.h"
#include "WalletTest.h"
#include "Window.h"

// A screen the module makes by class name that belongs to another part: it records the
// values it was given.
class StandInScreen : public WalvexBaseViewController {
public:
    using WalvexBaseViewController::WalvexBaseViewController;
};

// Wallet screens on a navigation stack of their own, on a window, against the double.
class WalletScreenTest : public WalletTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A stack whose first screen is a plain wallet screen (the payment screens' place).
    pf::NavigationController* showStack();
    void push(pf::ViewController* screen);
    // Frees the window and the stack with every screen on it (the next showStack starts afresh).
    void closeStack();
    pf::ViewController* top() const { return nav ? nav->topViewController() : nullptr; }
    // Runs the event loop until no request of the module is running.
    bool settle();
    // Taps a view by name once the screen is free of the loading overlay.
    bool tapNamed(const QString& name);
    // A signed-in demo account: the session entity holds its session.
    void signInDemo();
    // Registers stand-ins for the screens of other parts under these class names.
    static void addStandIns(const QStringList& classNames);
    // Presses the first button of the topmost alert; its "title|message|buttons" text.
    QString takeAlert();
    // The data of the last call of `operation` the double read.
    QJsonObject lastData(const QString& operation) const;
    int callsOf(const QString& operation) const;

    std::unique_ptr<pf::Window> window;
    pf::NavigationController* nav = nullptr;
    pf::ViewController* root = nullptr;
};
