#include "QxTest.h"
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkReply>
#include <QThread>
#include "ActivityIndicator.h"
#include "AlertView.h"
#include "Animation.h"
#include "InFlightNetworkAccessManager.h"
#include "NotificationCenter.h"
#include "Paths.h"
#include "ServiceDouble.h"
#include "ProgressHUD.h"
#include "Screen.h"
#include "Strings.h"
#include "Toast.h"
#include "UrlOpener.h"
#include "UserDefaults.h"
#include "Window.h"

void QxTest::SetUp() {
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
    pf::Clock::install(nullptr);
    clock_.reset();
    pf::UserDefaults::reset();
    pf::Strings::clearOverrides();
    home_.reset();
}

void QxTest::advance(double seconds) {
    clock_->advance(seconds);
    runUntilIdle();
}

void QxTest::useDeploymentStrings(const sd::ServiceDouble& service) {
    const auto strings = service.deploymentStrings();
    for (auto it = strings.begin(); it != strings.end(); ++it) pf::Strings::setOverride(it.key(), it.value());
}

void QxTest::runUntilIdle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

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

namespace {

// A page covers itself with a turning spinner (or the progress HUD) while its request runs.
bool loadingShown() {
    if (pf::ProgressHUD::isVisible()) return true;
    for (QWidget* w : QApplication::allWidgets()) {
        const auto* spinner = qobject_cast<pf::ActivityIndicator*>(w);
        if (spinner && spinner->isAnimating() && spinner->isVisible()) return true;
    }
    return false;
}

bool clockHasTimers() {
    const auto* manual = dynamic_cast<const pf::ManualClock*>(&pf::Clock::current());
    return manual && manual->pendingTimers() > 0;
}

// Deferred work: timers due now on the manual clock (they fire only when it moves).
bool fireDueTimers() {
    auto* manual = dynamic_cast<pf::ManualClock*>(&pf::Clock::current());
    if (!manual || manual->secondsToNextTimer() != 0) return false;
    manual->advance(0);
    return true;
}

bool applicationIsDone() {
    int parked = 0;
    for (const sd::ServiceDouble* service : sd::ServiceDouble::all()) {
        if (service->isAnswering()) return false;
        parked += service->parked();
    }
    const int inFlight = pf::InFlightNetworkAccessManager::inFlightEverywhere();
    if (inFlight > parked) return false;
    if (inFlight > 0) return true; // parked on purpose: the test moves on
    // A cover with nothing in flight waits for the clock, which the test moves; one that
    // nothing could ever lift is a stuck page, and the wait says so by running out.
    return clockHasTimers() || !loadingShown();
}

} // namespace

bool QxTest::awaitApplication(int limitMs) {
    QElapsedTimer t;
    t.start();
    // Done twice in a row, an event loop round apart: what one step of the application
    // starts (a reply's handler sending the next request of a chain) shows in the next.
    int doneRounds = 0;
    while (doneRounds < 2) {
        if (t.elapsed() > limitMs) return false;
        runUntilIdle();
        if (fireDueTimers()) {
            doneRounds = 0;
            continue;
        }
        doneRounds = applicationIsDone() ? doneRounds + 1 : 0;
        if (doneRounds == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

QString QxTest::sourceDir() {
    return qEnvironmentVariable("QXPHONE_SOURCE_DIR", QStringLiteral(QXPHONE_SOURCE_DIR_DEFAULT));
}
