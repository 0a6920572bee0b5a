// Callbacks that remove what called them: a view, timer or web view deleted from inside
// its own callback must not be touched afterwards.
#include <QCoreApplication>
#include <QPointer>
#include "QxTest.h"
#include "Button.h"
#include "LongPressGestureRecognizer.h"
#include "RecordingWebView.h"
#include "ScrollView.h"
#include "ScrollViewDelegate.h"
#include "ServiceDouble.h"
#include "SwipeGestureRecognizer.h"
#include "TapGestureRecognizer.h"
#include "Touch.h"
#include "View.h"
#include "Window.h"

namespace {
// Each test starts with a shown key window, and the views a test makes are children of that
// window.
class LifetimeTest : public QxTest {
protected:
    pf::Window window;
    void SetUp() override {
        QxTest::SetUp();
        window.makeKeyAndVisible();
    }
};

// Ends each load, finished or failed, by deleting the reporting web view inside its own callback;
// ends counts the loads that reached it, one per view in the test.
struct ClosingWebDelegate : QObject, pf::WebViewDelegate {
    int ends = 0;
    void webViewDidFinishLoad(pf::WebView* v) override { ++ends; delete v; }
    void webViewDidFailLoad(pf::WebView* v, const QString&) override { ++ends; delete v; }
};

// Deletes the scroll view inside its scroll callback, so a later callback for the same scroll
// would reach a freed view; calls staying at 1 shows none came.
struct DeletingScrollDelegate : pf::ScrollViewDelegate {
    int calls = 0;
    void scrollViewDidScroll(pf::ScrollView* s) override { ++calls; delete s; }
};
}

// Tap, left swipe, long press and button touch-up each delete their own view from the handler; the
// final count of 4 is one per view.
TEST_F(LifetimeTest, ViewsDeletedByTheirOwnTouchHandlers) {
    int calls = 0;
    auto* tapped = new pf::View(QRectF(0, 0, 100, 100), &window);
    new pf::TapGestureRecognizer(tapped, [&](pf::GestureRecognizer* g) { ++calls; delete g->view(); });
    // QPointer turns null when the view is destroyed, so the check after the tap never touches
    // freed memory.
    QPointer<QWidget> t(tapped);
    EXPECT_TRUE(pf::Touch::tap(tapped));
    EXPECT_FALSE(t);

    auto* swiped = new pf::View(QRectF(0, 100, 320, 100), &window);
    new pf::SwipeGestureRecognizer(swiped, pf::SwipeGestureRecognizer::Left,
                                   [&](pf::GestureRecognizer* g) { ++calls; delete g->view(); });
    EXPECT_TRUE(pf::Touch::swipe(swiped, pf::SwipeGestureRecognizer::Left));

    auto* held = new pf::View(QRectF(0, 200, 100, 100), &window);
    new pf::LongPressGestureRecognizer(held, [&](pf::GestureRecognizer* g) {
        // Only the Began state deletes and counts, so any other state this recognizer reports
        // leaves the total at one for this view.
        if (g->state() == pf::GestureRecognizer::State::Began) { ++calls; delete g->view(); }
    });
    EXPECT_TRUE(pf::Touch::hold(held, 1.0, [this](double s) { advance(s); }));

    auto* button = new pf::Button(QRectF(0, 300, 100, 40), &window);
    button->onTouchUpInside(button, [&] { ++calls; delete button; });
    EXPECT_TRUE(pf::Touch::tap(button));
    runUntilIdle();
    EXPECT_EQ(calls, 4);
}

// Content three viewport widths wide leaves room for the 320-point scroll, so the delegate is
// called and deletes the view during it.
TEST_F(LifetimeTest, ScrollViewDeletedByItsDelegate) {
    DeletingScrollDelegate d;
    auto* s = new pf::ScrollView(QRectF(0, 0, 320, 200), &window);
    s->setContentSize(QSizeF(960, 200));
    s->setDelegate(&d);
    QPointer<pf::ScrollView> guard(s);
    pf::Touch::scroll(s, QPointF(320, 0));
    EXPECT_FALSE(guard);
    EXPECT_EQ(d.calls, 1);
}

TEST_F(LifetimeTest, RepeatingTimerDeletedInsideItsCallbackOnTheSystemClock) {
    // Runs on the system clock, so the wait below is in real time; the last line puts the
    // fixture's clock back.
    pf::Clock::install(nullptr);
    QObject owner;
    int calls = 0;
    auto* t = new pf::Timer(&owner);
    t->setCallback([&] { ++calls; delete t; });
    // A zero interval makes the timer due at once; calls still at 1 after runUntilIdle shows the
    // deleted timer never fired again.
    t->start(0, true);
    EXPECT_TRUE(waitUntil([&] { return calls > 0; }));
    runUntilIdle();
    EXPECT_EQ(calls, 1);
    pf::Clock::install(&clock());
}

TEST_F(LifetimeTest, WebViewDeletedByItsDelegateWhenALoadEnds) {
    sd::ServiceDouble service;
    ASSERT_TRUE(service.listen(0));
    service.route("GET", "/page", [](const sd::Request&) { return sd::Reply::html("<p>page</p>"); });
    // This route never answers, so only the web view's load timeout ends that load.
    service.route("GET", "/silent", [](const sd::Request&) { return sd::Reply::noAnswer(); });
    ClosingWebDelegate closer;
    QPointer<pf::RecordingWebView> loaded = new pf::RecordingWebView;
    loaded->setDelegate(&closer);
    loaded->loadRequest(QUrl(service.baseUrl() + "/page"));
    // The page load goes over a real socket, so the test waits for the delegate's deletion instead
    // of moving the clock.
    EXPECT_TRUE(waitUntil([&] { return !loaded; }));
    QPointer<pf::RecordingWebView> timedOut = new pf::RecordingWebView;
    timedOut->setDelegate(&closer);
    timedOut->loadRequest(QUrl(service.baseUrl() + "/silent"));
    // Moving the clock by the load timeout fails the silent load; the delegate deletes that view
    // too, which makes ends 2.
    advance(pf::WebView::loadTimeout());
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(closer.ends, 2);
    // The ended transfers go with the deferred deletions an event loop would run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    runUntilIdle();
}
