#pragma once
#include <QStringList>
#include <QVariant>
#include <memory>
#include "AppDelegate.h"
#include "QxTest.h"
#include "ServiceDouble.h"
#include "ViewController.h"

class LoadingViewController;

// Pages of the application core on a window of their own, with the hub's calls
// recorded in `asked` (identifiers, in order).
class AppPagesTest : public QxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static AppDelegate* app() { return AppDelegate::App(); }
    static QXPageHub& hub() { return app()->hub(); }
    static pf::ViewController* root();
    // Registers the core's pages and starts recording the hub's calls (again after
    // the delegate was made anew).
    void prepareHub();
    // Registers a plain page for an identifier whose real page belongs to another
    // part of the application; its object name is the identifier.
    static void registerStandIn(const QString& identifier);
    // Asks the hub for a page as the pages do (push from the left, 0.4 s).
    static void show(const QString& identifier, const QVariant& params = {});

    QStringList asked;
    QStringList transitions; // of the calls in `asked`: "push fromRight 0.4", "none", ...
};

// A launch against the service double on loopback (demo data, its deployment strings).
class LaunchTest : public AppPagesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Launches the application (after dropping the previous run's delegate), with
    // stand-in pages for the given identifiers in place of the registered ones; null
    // when the start page is not shown.
    LoadingViewController* launch(const QStringList& standIns = {"id_LoginViewController",
                                                                  "id_RootViewController"});
    // Waits (real time, loopback) until the start page has heard the end of the content work.
    static bool waitForContent(LoadingViewController* start);
    // Paths of the requests the double received since the last clear.
    QStringList requestPaths() const;

    std::unique_ptr<sd::ServiceDouble> service;
};
