// While a page slides or an alert appears or goes, the window takes no touch: the second tap
// of an impatient finger reaches neither the page leaving nor the one arriving, neither an
// alert not yet readable nor the page beneath a closing one, and the window takes touches
// again however the slide ended.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include "AlertPanel.h"
#include "AlertView.h"
#include "Animation.h"
#include "Button.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "OverlayGate.h"
#include "QxTest.h"
#include "SwipeGestureRecognizer.h"
#include "TextField.h"
#include "Touch.h"
#include "TouchGate.h"
#include "Transition.h"
#include "View.h"
#include "ViewFrame.h"
#include "Window.h"

namespace {

// A page with one button on the spot every page of the test shares; a tap on it runs the
// test's action for that page and is counted.
class ButtonPage : public pf::ViewController {
public:
    ButtonPage(const QString& name, QStringList* taps, std::function<void(ButtonPage*)> action = {})
        : name_(name), taps_(taps), action_(std::move(action)) {
        setTitle(name);
    }
    pf::Button* button() { view(); return button_; }
    pf::TextField* field() { view(); return field_; }

protected:
    void viewDidLoad() override {
        pf::setBackgroundColor(view(), Qt::white);
        button_ = new pf::Button(QRectF(20, 200, 280, 60), view());
        button_->setObjectName(name_);
        button_->setTitle(name_);
        button_->onTouchUpInside(this, [this] {
            *taps_ << name_;
            if (action_) action_(this);
        });
        field_ = new pf::TextField(QRectF(20, 300, 280, 40), view());
    }

private:
    QString name_;
    QStringList* taps_;
    std::function<void(ButtonPage*)> action_;
    pf::Button* button_ = nullptr;
    pf::TextField* field_ = nullptr;
};

class TouchGateTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        window = std::make_unique<pf::Window>();
        first = new ButtonPage("first", &taps);
        nav = new pf::NavigationController(first);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        pf::Animation::setEnabled(true);
    }
    void TearDown() override {
        pf::Animation::setEnabled(false);
        window.reset();
        delete nav.data();
        delete other.data();
        QxTest::TearDown();
    }

    // A finger's tap on the shared spot, landing on whatever lies there now.
    void tapSpot() { pf::Touch::tapAt(window.get(), spot); }
    ButtonPage* page(const QString& name, std::function<void(ButtonPage*)> action = {}) {
        return new ButtonPage(name, &taps, std::move(action));
    }
    bool closed() const { return pf::TouchGate::isClosed(window.get()); }

    const QPointF spot{160, 230};
    std::unique_ptr<pf::Window> window;
    QPointer<pf::NavigationController> nav;
    QPointer<ButtonPage> first;
    QPointer<ButtonPage> other; // a root page of its own, not owned by the container
    QStringList taps;
};

} // namespace

TEST_F(TouchGateTest, EveryKindOfSlideTakesNoTouchUntilItEnds) {
    struct Case {
        const char* what;
        std::function<void()> prepare; // without animation
        std::function<void()> slide;
        QString topAfter;              // the page whose button a tap reaches afterwards
    };
    QPointer<ButtonPage> second, modal;
    const Case cases[] = {
        {"push", [&] { second = page("second"); }, [&] { nav->pushViewController(second, true); }, "second"},
        {"pop", [&] { second = page("second"); nav->pushViewController(second, false); },
         [&] { nav->popViewController(true); }, "first"},
        {"presentation", [&] { modal = page("modal"); }, [&] { nav->presentViewController(modal, true); }, "modal"},
        {"dismissal", [&] { modal = page("modal"); nav->presentViewController(modal, false); },
         [&] { modal->dismissViewController(true); }, "first"},
        {"new root page", [&] { other = page("other"); },
         [&] { window->setRootViewController(other, pf::Transition::push(pf::Transition::Subtype::FromRight, 0.3)); },
         "other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        runUntilIdle();
        taps.clear();
        c.slide();
        EXPECT_TRUE(closed());
        for (int i = 0; i < 3; ++i) {
            tapSpot();
            tapSpot();
            advance(0.095);
        }
        EXPECT_EQ(taps, QStringList()) << "a page took a touch while it slid";
        EXPECT_TRUE(closed());
        advance(0.05); // the animation's next tick after its end
        EXPECT_FALSE(closed());
        tapSpot();
        EXPECT_EQ(taps, QStringList{c.topAfter});
        if (modal && modal->presentingViewController()) modal->dismissViewController(false);
        while (nav->viewControllers().size() > 1) nav->popViewController(false);
        runUntilIdle();
    }
}

// Buttons that push or pop: a double click moves one page, not two.
TEST_F(TouchGateTest, ADoubleClickOnAButtonThatPushesOrPopsMovesOnePage) {
    int made = 0;
    std::function<void(ButtonPage*)> pushNext = [&](ButtonPage* from) {
        if (auto* n = pf::NavigationController::of(from)) n->pushViewController(page(QString("page%1").arg(++made), pushNext), true);
    };
    auto* pusher = page("pusher", pushNext);
    nav->pushViewController(pusher, false);
    runUntilIdle();
    ASSERT_TRUE(ui::doubleClick(pusher->button()));
    advance(0.5);
    EXPECT_EQ(made, 1);
    ASSERT_EQ(nav->viewControllers().size(), 3);

    // The back button of the new page stays where it was: without the gate the second click
    // would pop the pusher too.
    ASSERT_TRUE(ui::doubleClick(nav->navigationBar()->backButton()));
    advance(0.5);
    EXPECT_EQ(nav->topViewController(), pusher);
}

// However a slide ends (cut short, a page or the container gone, another slide over it),
// the window takes touches again once it is over.
TEST_F(TouchGateTest, TheGateOpensHoweverTheSlideEnds) {
    struct Case {
        const char* what;
        std::function<void()> slide; // a slide and what happens to it
        double after;                // seconds until the window takes touches again
        QString topAfter;
    };
    QPointer<ButtonPage> second, modal;
    const auto push = [&] {
        second = page("second");
        nav->pushViewController(second, true);
    };
    const Case cases[] = {
        {"animations turned off", [&] { push(); pf::Animation::setEnabled(false); }, 0, "second"},
        {"every animation finished at once", [&] { push(); pf::Animation::finishAll(); }, 0, "second"},
        {"the moving page's frame set again",
         [&] { push(); pf::setFrame(second->view(), pf::frame(second->view())); }, 0.3, "second"},
        {"the page popped away gone",
         [&] {
             second = page("second");
             nav->pushViewController(second, false);
             nav->popViewController(true);
             delete second.data();
         },
         0.3, "first"},
        {"popped again at once", [&] { push(); nav->popViewController(true); }, 0.3, "first"},
        {"a page presented over it a little later",
         [&] {
             push();
             advance(0.2);
             modal = page("modal");
             nav->presentViewController(modal, true);
         },
         0.3, "modal"},
        {"the container gone",
         [&] {
             push();
             delete nav.data();
             other = page("other");
             window->setRootViewController(other);
         },
         0.3, "other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pf::Animation::setEnabled(true);
        c.slide();
        if (c.after > 0) {
            EXPECT_TRUE(closed());
            advance(c.after - 0.01);
            EXPECT_TRUE(closed()) << "open before the slide's end";
            advance(0.05);
        }
        EXPECT_FALSE(closed());
        taps.clear();
        tapSpot();
        EXPECT_EQ(taps, QStringList{c.topAfter});
        if (modal && modal->presentingViewController()) modal->dismissViewController(false);
        if (!nav) {
            first = page("first");
            nav = new pf::NavigationController(first);
        }
        window->setRootViewController(nav);
        while (nav->viewControllers().size() > 1) nav->popViewController(false);
        runUntilIdle();
    }
}

// A touch that began before the slide ends as it began; one that begins during the slide is
// ignored to its end, even when the finger lifts after it.
TEST_F(TouchGateTest, ATouchIsTakenOrIgnoredWholeByWhenItBegan) {
    ASSERT_TRUE(pf::Touch::pressDown(first->button()));
    nav->pushViewController(page("second"), true);
    pf::Touch::liftUp();
    EXPECT_EQ(taps, QStringList{"first"}) << "the touch began before the slide";
    advance(0.5);

    taps.clear();
    nav->popViewController(true);
    advance(0.25); // the first page's button has all but reached its place
    ASSERT_TRUE(closed());
    ASSERT_TRUE(pf::Touch::pressDown(first->button()));
    advance(0.5);
    EXPECT_FALSE(closed());
    pf::Touch::liftUp();
    EXPECT_EQ(taps, QStringList()) << "the touch began during the slide";
    tapSpot();
    EXPECT_EQ(taps, QStringList{"first"});
}

// An alert takes no touch while it fades in (its buttons could not be read yet), nor does the
// window while it fades out (the second tap of a double tap would land on the page beneath).
// With animations off both happen at once and every touch lands.
TEST_F(TouchGateTest, AnAlertTakesNoTouchWhileItAppearsOrGoes) {
    pf::setFrame(first->button(), pf::bounds(first->view())); // whatever falls through acts
    first->button()->raise();
    QStringList pressed;
    const auto show = [&] {
        pf::AlertView::show("alert", "m", {"ok"}, window.get(), [&](int i) { pressed << QString::number(i); });
        return pf::AlertPanel::panelFor(pf::AlertView::topmost())->findChild<QWidget*>("_pf_alertButton0");
    };

    QWidget* ok = show();
    EXPECT_EQ(pf::TouchGate::whyClosed(window.get()), pf::TouchGate::kAlertMoves);
    advance(0.1);
    ASSERT_TRUE(ui::tap(ok));
    EXPECT_EQ(pressed, QStringList()) << "pressed before it could be read";
    advance(0.25);
    EXPECT_FALSE(closed());
    ASSERT_TRUE(ui::tap(ok));
    EXPECT_EQ(pressed, QStringList{"0"});
    EXPECT_TRUE(closed()) << "the alert goes";
    ASSERT_TRUE(pf::Touch::tapAt(window.get(), ok->mapTo(window.get(), QRectF(ok->rect()).center())));
    advance(0.35);
    EXPECT_EQ(taps, QStringList()) << "a tap fell through the closing alert";

    ok = show();
    advance(0.35);
    ASSERT_TRUE(ui::doubleClick(ok)); // the mouse's double click on a phone window
    advance(0.35);
    EXPECT_EQ(pressed, (QStringList{"0", "0"}));
    EXPECT_EQ(taps, QStringList());
    EXPECT_TRUE(pf::AlertView::visibleAlerts().isEmpty());

    pf::Animation::setEnabled(false);
    ok = show();
    EXPECT_FALSE(closed());
    const QPointF spot = ok->mapTo(window.get(), QRectF(ok->rect()).center());
    ASSERT_TRUE(pf::Touch::tapAt(window.get(), spot));
    EXPECT_EQ(pressed, (QStringList{"0", "0", "0"}));
    ASSERT_TRUE(pf::Touch::tapAt(window.get(), spot));
    EXPECT_EQ(taps, QStringList{"first"}) << "without animations a second tap lands at once, as before";
}

// An overlay of the application's own, gated, appears and goes as an alert does: the second
// tap of the double tap that made it appear does not press its button, which lies on the same
// spot, and the second tap on that button, which closes it, does not reach the page beneath.
TEST_F(TouchGateTest, AGatedOverlayTakesNoTouchWhileItAppearsOrGoes) {
    QStringList pressed;
    auto* overlay = new pf::View(pf::bounds(first->view()), first->view());
    auto* close = new pf::Button(pf::frame(first->button()), overlay);
    close->onTouchUpInside(overlay, [&] {
        pressed << "close";
        pf::setHidden(overlay, true);
    });
    pf::setHidden(overlay, true);
    pf::OverlayGate::install(overlay);
    first->button()->onTouchUpInside(overlay, [overlay] {
        pf::setHidden(overlay, false);
        overlay->raise();
    });

    tapSpot();
    EXPECT_TRUE(pf::isShown(overlay));
    EXPECT_EQ(pf::TouchGate::whyClosed(window.get()), pf::TouchGate::kAlertMoves);
    tapSpot();
    EXPECT_EQ(pressed, QStringList()) << "its button pressed before it could be read";
    advance(0.35);
    EXPECT_FALSE(closed());

    tapSpot();
    EXPECT_EQ(pressed, QStringList{"close"});
    EXPECT_TRUE(closed()) << "the overlay goes";
    tapSpot();
    advance(0.35);
    EXPECT_EQ(taps, QStringList{"first"}) << "a tap fell through the closing overlay";
    EXPECT_FALSE(pf::isShown(overlay));
}

// Keys and gestures wait for the slide too: a key typed or a swipe made while the page
// slides changes nothing.
TEST_F(TouchGateTest, KeysAndGesturesWaitForTheSlide) {
    int swipes = 0;
    new pf::SwipeGestureRecognizer(first->view(), pf::SwipeGestureRecognizer::Left, [&](auto*) { ++swipes; });
    nav->pushViewController(page("second"), false);
    runUntilIdle();
    nav->popViewController(true);
    pf::TextField* field = first->field();
    ASSERT_TRUE(field->becomeFirstResponder());
    const auto typeA = [field] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(field, &press);
    };
    typeA();
    pf::Touch::swipe(window.get(), pf::SwipeGestureRecognizer::Left);
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(swipes, 0);
    advance(0.5);
    typeA();
    pf::Touch::swipe(window.get(), pf::SwipeGestureRecognizer::Left);
    EXPECT_EQ(field->text(), QStringLiteral("a"));
    EXPECT_EQ(swipes, 1);
}
