#include "ApplicationWait.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QWidget>
#include "ActivityIndicator.h"
#include "Clock.h"
#include "InFlightNetworkAccessManager.h"
#include "ProgressHUD.h"

namespace pf {

namespace {

QMap<QString, ApplicationWait::Probe>& probes() {
    static QMap<QString, ApplicationWait::Probe> all;
    return all;
}

std::function<qint64()>& realTime() {
    static std::function<qint64()> now;
    return now;
}

qint64 realNowMs() {
    static QElapsedTimer steady;
    if (!steady.isValid()) steady.start();
    return realTime() ? realTime()() : steady.elapsed();
}

ManualClock* manualClock() { return dynamic_cast<ManualClock*>(&Clock::current()); }

// A page covers itself with a turning spinner (or the progress HUD) while its request runs.
bool loadingShown() {
    if (ProgressHUD::isVisible()) return true;
    for (QWidget* w : QApplication::allWidgets()) {
        const auto* spinner = qobject_cast<ActivityIndicator*>(w);
        if (spinner && spinner->isAnimating() && spinner->isVisible()) return true;
    }
    return false;
}

// Deferred work: timers due now on the manual clock (they fire only when it moves).
bool fireDueTimers() {
    ManualClock* manual = manualClock();
    if (!manual || manual->secondsToNextTimer() != 0) return false;
    manual->advance(0);
    return true;
}

// What is still under way; empty when the application is done for now.
QString underWay(ApplicationWait::Transfers transfers, const std::function<bool()>& extraBusy) {
    int parked = 0;
    for (const auto& probe : std::as_const(probes())) {
        const ApplicationWait::Outside outside = probe();
        if (outside.working) return QStringLiteral("a service double is still answering");
        parked += outside.parked;
    }
    if (transfers == ApplicationWait::Transfers::Leave)
        return InFlightNetworkAccessManager::unwrittenEverywhere() > 0
                   ? QStringLiteral("requests still unwritten")
                   : QString();
    const int inFlight = InFlightNetworkAccessManager::inFlightEverywhere();
    if (inFlight > parked || (extraBusy && extraBusy())) return QStringLiteral("requests still in flight");
    if (inFlight > 0) return {}; // parked on purpose: the next step moves on
    // A cover with nothing in flight waits for the clock, which the next step moves; one
    // that nothing could ever lift is a stuck page, and the wait says so by running out.
    const ManualClock* manual = manualClock();
    if (loadingShown() && !(manual && manual->pendingTimers() > 0))
        return QStringLiteral("a loading cover that nothing can lift is still shown");
    return {};
}

} // namespace

void ApplicationWait::setRealTimeForTesting(std::function<qint64()> milliseconds) { realTime() = std::move(milliseconds); }

void ApplicationWait::setProbe(const QString& name, Probe probe) {
    if (probe) probes().insert(name, std::move(probe));
    else probes().remove(name);
}

void ApplicationWait::runUntilIdle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool ApplicationWait::run(Transfers transfers, qint64 limitMs, QString* why,
                          const std::function<bool()>& extraBusy) {
    const qint64 begun = realNowMs();
    qint64 lastStart = begun;
    quint64 started = InFlightNetworkAccessManager::startedEverywhere();
    int doneRounds = 0;
    QString left;
    while (doneRounds < 2) {
        const qint64 now = realNowMs();
        if (InFlightNetworkAccessManager::startedEverywhere() != started) {
            started = InFlightNetworkAccessManager::startedEverywhere();
            lastStart = now;
        }
        if (now - lastStart > limitMs) {
            if (why) *why = QStringLiteral("%1 after %2 s").arg(left).arg(limitMs / 1000.0);
            return false;
        }
        if (now - begun > limitMs * kChainLimits) {
            if (why)
                *why = QStringLiteral("%1 after %2 s, new requests starting all the while").arg(left).arg(limitMs * kChainLimits / 1000.0);
            return false;
        }
        runUntilIdle();
        if (fireDueTimers()) {
            doneRounds = 0;
            continue;
        }
        left = underWay(transfers, extraBusy);
        doneRounds = left.isEmpty() ? doneRounds + 1 : 0;
        if (doneRounds == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace pf
