/*
 * Builds the account page fixture on the service fixture: the content service and deployment
 * strings are installed, saved user defaults reset, the logout wipe installed, the account pages
 * registered in the hub, and a fresh visible window given to the application. Every hub view
 * change is recorded with its transition text. The helpers show a page, find the root page, tap or
 * type into views and wait until the overlay covering a request has gone.
 */
#include "AccountPagesTestSupport.h"
#include "AlertView.h"
#include "AppDelegate.h"
#include "QXAccountPages.h"
#include "QXBaseDAO.h"
#include "QXSessionExpiry.h"
#include "QXUserDefault.h"
#include "QXWaitingOverlay.h"
#include "Strings.h"
#include "TextField.h"
#include "View.h"
#include "Window.h"

void AccountPageTest::SetUp() {
    AccountServiceTest::SetUp();
    content = sd::installContentService(*service);
    useDeploymentStrings(*service);
    // Resets saved user defaults so one test's stored state cannot shape the next.
    QXUserDefault::sharedQXUserDefault().resetForTesting();

    QXBaseDAO::installLogOutWipe();
    AppDelegate* app = AppDelegate::App();
    QXAccountPages::registerPages(app->hub());
    // Records identifier and transition text of every view change, also for identifiers no page is
    // registered for.
    QObject::connect(&app->hub(), &QXPageHub::viewChangeRequested, &app->hub(),
                     [this](const QString& identifier, const QVariant&, const QXPageHub::Transition& t) {
                         hubCalls << identifier;
                         hubTransitions << t.text();
                     });
    app->setWindow(new pf::Window());
    app->window()->makeKeyAndVisible();
}

void AccountPageTest::TearDown() {
    // Clears any login-page hook a test set, so later tests see none.
    QXSessionExpiry::setShowLoginPage({});
    AccountServiceTest::TearDown();
}

void AccountPageTest::showPage(const char* identifier) {
    AppDelegate::App()->viewChange(QString::fromLatin1(identifier), {}, false, {}, {}, 0, nullptr);
}

pf::ViewController* AccountPageTest::rootPage() {
    pf::Window* window = AppDelegate::App()->window();
    return window ? window->rootViewController() : nullptr;
}

bool AccountPageTest::awaitReply(pf::ViewController* page) {
    // Waits for the application first, then for the overlay to go; runUntilIdle runs afterwards
    // even on timeout so follow-up work still settles.
    const bool done = awaitApplication() && waitUntil([page] { return !QXWaitingOverlay::isShown(page->view()); });
    runUntilIdle();
    return done;
}

void AccountPageTest::tapAndAwait(const char* name) {
    pf::ViewController* page = rootPage();
    ASSERT_TRUE(ui::tap(QString::fromLatin1(name)));
    ASSERT_TRUE(awaitReply(page)) << "no answer after tapping " << name;
}

void AccountPageTest::fill(const char* name, const QString& text) {
    auto* field = ui::find<pf::TextField>(QString::fromLatin1(name));
    ASSERT_TRUE(field) << name;
    field->clear();
    // Typing is skipped for empty text, so fill(name, "") only clears the field.
    if (!text.isEmpty()) {
        ASSERT_TRUE(ui::type(field, text));
    }
}

void AccountPageTest::closeAlerts() { pf::AlertView::dismissAll(); }

sd::Reply AccountPageTest::loginReply(const QByteArray& xml) const { return sd::Reply::text(encipher(xml)); }
