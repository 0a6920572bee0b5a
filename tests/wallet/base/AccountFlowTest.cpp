/*
 * Builds the fixture shared by the account-screen tests: a visible window whose navigation stack
 * has a LoginStandIn at the bottom. Screen factories are registered under the class names that
 * other parts of the module ask for. The helpers find views on the top screen, wait until no
 * wallet request is in flight, take the single alert on screen, and read back what the wallet
 * double received.
 */
#include "AccountFlowTest.h"
#include "AlertView.h"
#include "View.h"
#include "WalvexLoadingView.h"
#include "WalvexScreens.h"

void AccountFlowTest::SetUp() {
    WalletTest::SetUp();
    // Registered before any screen is made, so WalvexScreens can build these names while the test
    // runs.
    WalvexScreens::add("WalvexLoginController", [] { return new LoginStandIn; });
    WalvexScreens::add("PayProtocolViewController", [] { return new WalvexBaseViewController; });
    WalvexScreens::add("NonassocialPayMainViewController", [] { return new WalvexBaseViewController; });
    window = std::make_unique<pf::Window>();
    login = new LoginStandIn;
    nav = new pf::NavigationController(login, window.get());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    // Lets the push and the layout finish before a test opens its first screen.
    runUntilIdle();
}

void AccountFlowTest::TearDown() {
    // Open alerts are dismissed before the window goes, so none is left for the next test.
    pf::AlertView::dismissAll();
    window.reset();
    WalletTest::TearDown();
}

QWidget* AccountFlowTest::view(const QString& name) const { return pf::findView(top()->view(), name); }
QWidget* AccountFlowTest::view(int tag) const { return pf::viewWithTag(top()->view(), tag); }

void AccountFlowTest::settle() {
    // Both waits sit in one EXPECT: a timeout is reported, but the test goes on.
    EXPECT_TRUE(awaitApplication() && waitUntil([] { return WalvexLoadingView::shareLoadingView()->users() == 0; }));
    runUntilIdle();
}

QString AccountFlowTest::takeAlert() {
    const QStringList shown = ui::alerts();
    EXPECT_EQ(shown.size(), 1) << shown.join(" / ").toStdString();
    // With no alert, nothing is pressed and an empty string is returned.
    if (shown.isEmpty()) return {};
    ui::pressAlert(0);
    runUntilIdle();
    return shown.last();
}

QStringList AccountFlowTest::operations() const {
    QStringList names;
    for (const auto& r : wallet->received()) names << r.operation;
    return names;
}

QJsonObject AccountFlowTest::lastData(const QString& operation) const {
    const auto& all = wallet->received();
    // Searches from the newest record, so the last call of `operation` wins. If `operation` was
    // never received, the result is an empty object.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->operation == operation) return it->data;
    return {};
}

QString AccountFlowTest::opened(const QString& operation, const QString& field) const {
    const auto password = wallet->openPassword(lastData(operation).value(field).toString());
    // A field that is missing reads as an empty string. If the double cannot open it, the result
    // is the marker text.
    return password ? QString::fromLatin1(*password) : QStringLiteral("(not opened)");
}
