#include "QxTest.h"
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include "AlertView.h"
#include "ApplicationWait.h"
#include "HomeDamage.h"
#include "LeftoverCheck.h"
#include "Animation.h"
#include "NotificationCenter.h"
#include "Paths.h"
#include "ServiceDouble.h"
#include "ProgressHUD.h"
#include "Screen.h"
#include "Strings.h"
#include "Toast.h"
#include "TouchGate.h"
#include "UrlOpener.h"
#include "UserDefaults.h"
#include "Window.h"

int QxTest::runAllTests(int& argc, char** argv) {
    pf::Paths::setResourceDirectory(sourceDir() + "/resources");
    const QTemporaryDir home;
    if (!home.isValid()) return 1;
    pf::Paths::setHome(home.path());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverCheck);
    // A test that reads the double's last request when none came fails there and goes on to
    // its end, rather than ending the whole run.
    sd::ServiceDouble::setNoRequestReport([] { ADD_FAILURE() << "no request reached the service double"; });
    // The doubles date what they make by the clock of the test that runs.
    sd::ServiceDouble::setClock([] { return pf::Clock::current().now(); });
    return RUN_ALL_TESTS();
}

void QxTest::SetUp() {
    found_ = ProcessState::now();
    home_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(home_->isValid());
    pf::Paths::setHome(home_->path());
    pf::UserDefaults::reset();
    pf::Strings::clearOverrides();
    pf::NotificationCenter::defaultCenter().reset();
    pf::UrlOpener::setRecordOnly(true);
    pf::UrlOpener::clear();
    clock_ = std::make_unique<pf::ManualClock>();
    pf::Clock::install(clock_.get());
    pf::Animation::setEnabled(false); // pages change at once under test
    pf::Screen::resetSize();
    pf::Toast::reset();
    pf::ProgressHUD::reset();
    // The doubles of this process: an answer half written, the requests they park.
    pf::ApplicationWait::setProbe(QStringLiteral("service doubles"), [] {
        pf::ApplicationWait::Outside outside;
        for (const sd::ServiceDouble* service : sd::ServiceDouble::all()) {
            outside.working = outside.working || service->isAnswering();
            outside.parked += service->parked();
        }
        return outside;
    });
}

void QxTest::TearDown() {
    pf::Animation::finishAll();
    pf::AlertView::dismissAll();
    pf::Toast::reset();
    pf::ProgressHUD::reset();
    for (auto* w : pf::Window::allWindows()) w->hide(); // windows a test left behind
    // A submission whose page went runs on, bounded by its time-out on this test's clock,
    // which goes now: it ends with its test.
    for (QNetworkReply* reply : qApp->findChildren<QNetworkReply*>())
        if (reply->isRunning()) reply->abort();
    runUntilIdle();
    // Kept connections go with their test too: the process's managers know them by address and
    // port alone, each with the TLS trust it was made with, and a later test's server may get
    // the same port.
    for (QNetworkAccessManager* manager : qApp->findChildren<QNetworkAccessManager*>())
        manager->clearConnectionCache();
    HomeDamage::releasePipes();
    found_.restore(); // the clock among the rest, before this one goes
    clock_.reset();
    pf::UserDefaults::reset();
    pf::Strings::clearOverrides();
    home_.reset();
}

void QxTest::advance(double seconds) {
    clock_->advance(seconds);
    runUntilIdle();
}

bool QxTest::doubleClickWhileItMoves(QWidget* view) {
    if (!view) return false;
    QPointer<QWidget> window = view->window();
    pf::Animation::setEnabled(true);
    const bool clicked = ui::doubleClickThrough(view);
    const bool refused = window && pf::TouchGate::isClosed(window);
    advance(1);
    pf::Animation::setEnabled(false);
    return clicked && refused;
}

void QxTest::useDeploymentStrings(const sd::ServiceDouble& service) {
    const auto strings = service.deploymentStrings();
    for (auto it = strings.begin(); it != strings.end(); ++it) pf::Strings::setOverride(it.key(), it.value());
}

void QxTest::runUntilIdle() { pf::ApplicationWait::runUntilIdle(); }

bool QxTest::waitUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool QxTest::awaitApplication(int limitMs) {
    return pf::ApplicationWait::run(pf::ApplicationWait::Transfers::End, limitMs);
}

QString QxTest::sourceDir() {
    return qEnvironmentVariable("QXPHONE_SOURCE_DIR", QStringLiteral(QXPHONE_SOURCE_DIR_DEFAULT));
}
