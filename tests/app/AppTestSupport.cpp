#include "AppTestSupport.h"
#include "AppLaunch.h"
#include "LoadingViewController.h"
#include "QXAppPages.h"
#include "Strings.h"
#include "Window.h"

void AppPagesTest::SetUp() {
    QxTest::SetUp();
    AppDelegate::resetApp();
}

void AppPagesTest::TearDown() {
    // Lets pending work finish while its delegate still exists.
    runUntilIdle();
    AppDelegate::resetApp();
    QxTest::TearDown();
}

pf::ViewController* AppPagesTest::root() {
    // Null before any window exists.
    return app()->window() ? app()->window()->rootViewController() : nullptr;
}

void AppPagesTest::prepareHub() {
    if (!app()->window()) {
        app()->setWindow(new pf::Window());
        app()->window()->makeKeyAndVisible();
    }
    QXAppPages::registerPages(hub());
    QObject::connect(&hub(), &QXPageHub::viewChangeRequested,
                     [this](const QString& id, const QVariant&, const QXPageHub::Transition& t) {
                         asked << id;
                         transitions << t.text();
                     });
}

void AppPagesTest::registerStandIn(const QString& identifier) {
    hub().registerPage(identifier, [identifier] {
        auto* page = new pf::ViewController;
        page->setObjectName(identifier);
        return page;
    });
}

void AppPagesTest::show(const QString& identifier, const QVariant& params) {
    // The page is pushed from the current root, the way the pages do it.
    app()->viewChange(identifier, params, true, QXPageHub::kPush, QXPageHub::kFromLeft, QXPageHub::kDuration,
                      root());
}

void LaunchTest::SetUp() {
    AppPagesTest::SetUp();
    service = std::make_unique<sd::ServiceDouble>();
    ASSERT_TRUE(service->listen(0));
    sd::installDemo(*service);
    useDeploymentStrings(*service);
}

void LaunchTest::TearDown() {
    AppPagesTest::TearDown();
    service.reset();
}

LoadingViewController* LaunchTest::launch(const QStringList& standIns) {
    // Resetting replaces the hub, so the recorder below must be connected again to the new one.
    AppDelegate::resetApp();
    asked.clear();
    transitions.clear();
    QObject::connect(&hub(), &QXPageHub::viewChangeRequested,
                     [this](const QString& id, const QVariant&, const QXPageHub::Transition& t) {
                         asked << id;
                         transitions << t.text();
                     });
    QXAppLaunch();
    // In place of the real pages: what is asked of the hub is what counts here.
    for (const QString& id : standIns) registerStandIn(id);
    auto* start = qobject_cast<LoadingViewController*>(root());
    EXPECT_NE(start, nullptr) << "the start page is not the root page";
    return start;
}

bool LaunchTest::waitForContent(LoadingViewController* start) {
    // A null start page returns false without waiting.
    return start && waitUntil([start] { return start->isWaiting(); });
}

QStringList LaunchTest::requestPaths() const {
    QStringList out;
    for (const sd::Request& r : service->requests()) out << r.path;
    return out;
}
