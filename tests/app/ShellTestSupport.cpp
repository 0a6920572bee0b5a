/*
 * Implements the shell tests' fixture and the skin-art helper. SetUp starts a service double on a
 * port the system picks, installs its demo data, points the deployment strings at it, and
 * registers the account and shell pages with the page hub; from then on every page change the hub
 * is asked for is appended to calls. showShell prepares the database, session key, skin and
 * account, shows the shell, and waits until the loading overlay has left the tab area. For as long
 * as a SkinArt lives, resources come from a directory of solid-colour images, and the previous
 * directory is restored when it is destroyed.
 */
#include "ShellTestSupport.h"
#include <QImage>
#include "LoginViewController.h"
#include "NavigationController.h"
#include "Paths.h"
#include "AccountService.h"
#include "QXWaitingOverlay.h"
#include "XmlReply.h"
#include "QXDBHelper.h"
#include "Strings.h"
#include "QXAccountPages.h"
#include "QXShellPages.h"
#include "RootViewController.h"
#include "TabBar.h"
#include "TabBarButton.h"
#include "Window.h"

const QColor SkinArt::kBlue(37, 136, 214);
const QColor SkinArt::kGreen(78, 172, 53);

// saved_ keeps the resource directory in force at construction; each base name gets two files
// named skin prefix plus base, for example bluefirst_topback1.png and greenfirst_topback1.png.
SkinArt::SkinArt(const QStringList& baseNames) : saved_(pf::Paths::resourceDirectory()) {
    for (const QString& skin : {QStringLiteral("blue"), QStringLiteral("green")})
        for (const QString& base : baseNames) {
            // A 4 by 4 solid fill, so colourOf can read any pixel; it reads pixel (1, 1).
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(skin == QLatin1String("blue") ? kBlue : kGreen);
            image.save(dir_.filePath(skin + base));
        }
    pf::Paths::setResourceDirectory(dir_.path());
}

// Restoring on destruction puts the previous resources back, so a SkinArt has to end within its
// test.
SkinArt::~SkinArt() { pf::Paths::setResourceDirectory(saved_); }

QColor SkinArt::colourOf(const QPixmap& image) {
    // A null pixmap yields an invalid QColor, which matches neither skin colour, so a missing
    // image fails the comparison.
    return image.isNull() ? QColor() : QColor(image.toImage().pixel(1, 1));
}

void ShellTest::SetUp() {
    AppPagesTest::SetUp();
    // A fresh double for each test; TearDown releases it only after the base teardown has run.
    service = std::make_unique<sd::ServiceDouble>();
    ASSERT_TRUE(service->listen(0));
    sd::installDemo(*service);
    useDeploymentStrings(*service);
    prepareHub();
    QXAccountPages::registerPages(hub());
    QXShellPages::registerPages(hub());
    // The home page asks for the bound numbers on every appearance; the shell's tests see
    // a signed-in user without any, so nothing more is asked.
    service->script("GET", sd::AccountService::kRestPath + QStringLiteral("cons"),
                    sd::XmlReply(QStringLiteral("succeed")).reply());
    // Each requested change is kept as identifier, parameters and the transition's text form, such
    // as "push fromLeft 0.4".
    QObject::connect(&hub(), &QXPageHub::viewChangeRequested,
                     [this](const QString& id, const QVariant& params, const QXPageHub::Transition& t) {
                         calls.append({id, params, t.text()});
                     });
}

void ShellTest::TearDown() {
    AppPagesTest::TearDown();
    service.reset();
}

pf::ViewController* ShellTest::selectTab(int index) {
    pf::TabBarController* tabs = shell()->rootTabBarController();
    tabs->setSelectedIndex(index);
    auto* nav = qobject_cast<pf::NavigationController*>(tabs->selectedViewController());
    // Returns the navigation controller's root page rather than its top page, and null when the
    // tab holds no navigation controller.
    return nav ? nav->viewControllers().value(0) : nullptr;
}

RootViewController* ShellTest::showShell(const QString& sessionKey) {
    // The database is made (which clears the in-memory key) before the session begins,
    // as the start page does in a real run: the home page's data access comes next.
    QXDBHelper().initDatabase();
    app()->setSessionKey(sessionKey);
    app()->setCurrentSkin(QStringLiteral("blue"));
    app()->setCurrentlogionAccount(QStringLiteral("13800138000"));
    show(QLatin1String(RootViewController::kIdentifier));
    // Both waits must succeed; the shell counts as ready only once the loading overlay is off the
    // tab area.
    EXPECT_TRUE(awaitApplication() && waitUntil([] { return !QXWaitingOverlay::isShown(tabArea()); }));
    // calls is emptied after showing, so each test sees only the page changes it causes itself.
    calls.clear();
    return shell();
}

RootViewController* ShellTest::shell() { return qobject_cast<RootViewController*>(app()->rootviewController()); }

QWidget* ShellTest::tabArea() { return shell()->rootTabBarController()->view(); }

QWidget* ShellTest::menu() { return shell()->leftview(); }

LoginViewController* ShellTest::loginPage() {
    auto* login = qobject_cast<LoginViewController*>(hub().keptPage(QLatin1String(LoginViewController::kIdentifier)));
    // Calling view() before returning means the page's text fields can be set at once; the result
    // is null when the hub keeps no login page.
    if (login) login->view();
    return login;
}

bool ShellTest::tapTab(int index) { return ui::tap(shell()->rootTabBarController()->tabBar()->button(index)); }

QStringList ShellTest::identifiers() const {
    QStringList out;
    for (const Call& c : calls) out << c.identifier;
    return out;
}
