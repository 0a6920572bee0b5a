/*
 * Warms up the web engine after start in timed steps: load the plugin, make one hidden 1 x 1
 * browser behind the pages, then load about:blank in it to start the renderer. A guarded pointer
 * tracks the one instance. Each step runs on its own timer turn, and a failing step goes to
 * finish, which emits done at most once.
 */
#include "QXWebEngineWarmUp.h"
#include <QCoreApplication>
#include "Clock.h"
#include "QXWebEngineView.h"
#include "ViewFrame.h"
#include "Window.h"

namespace {
QPointer<QXWebEngineWarmUp>& instance() {
    static QPointer<QXWebEngineWarmUp> w;
    return w;
}
} // namespace

QXWebEngineWarmUp::QXWebEngineWarmUp(QObject* parent) : QObject(parent) {}

QXWebEngineWarmUp* QXWebEngineWarmUp::current() { return instance(); }

void QXWebEngineWarmUp::start(double delay) {
    // Starts nothing while a warm-up instance is alive, or when the web views are not installed.
    if (instance() || !QXWebEngineView::isInstalled()) return;
    // The application owns the warm-up.
    auto* warmUp = new QXWebEngineWarmUp(QCoreApplication::instance());
    instance() = warmUp;
    pf::Timer::singleShot(warmUp, delay, [warmUp] { warmUp->loadEngine(); });
}

void QXWebEngineWarmUp::loadEngine() {
    if (!QXWebEngineView::loadEngine()) {
        finish();
        return;
    }
    pf::Timer::singleShot(this, kStepDelay, [this] { makeBrowser(); });
}

void QXWebEngineWarmUp::makeBrowser() {
    pf::Window* window = pf::Window::keyWindow();
    // No browser is made when there is no key window, or when any browser has already been made
    // this run; either case ends the warm-up.
    browser_ = window && QXWebEngineView::browsersMade() == 0 ? QXWebEngineView::create(window) : nullptr;
    if (!browser_) {
        finish();
        return;
    }
    // Behind the pages, which cover the whole window: drawn, never seen.
    browser_->setObjectName(QString::fromLatin1(kViewName));
    pf::setFrame(browser_, QRectF(0, 0, 1, 1));
    browser_->lower();
    browser_->show();
    browser_->setDelegate(this);
    // Its first page starts the renderer: a turn of its own, so no frame waits for both.
    pf::Timer::singleShot(this, kStepDelay, [this] { loadBlank(); });
}

void QXWebEngineWarmUp::loadBlank() {
    // If browser_ is null at this turn, the warm-up simply ends.
    if (browser_) browser_->loadRequest(QUrl(QStringLiteral("about:blank")));
    else finish();
}

void QXWebEngineWarmUp::finish() {
    // done_ makes repeated finish calls emit done only once.
    if (done_) return;
    done_ = true;
    emit done();
}
