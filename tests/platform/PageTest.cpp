/*
 * Checks how a page builds its view, sizes it to the screen and reports its lifecycle calls when a
 * window swaps its root page or a page presents and dismisses a modal one. LoggingPage appends
 * name:event entries to a log that the fixture owns. takeLog hands over that log and empties it,
 * so each step's entries are compared on their own.
 */
#include <QPointer>
#include "QxTest.h"
#include "QtPrinters.h"
#include "Button.h"
#include "Screen.h"
#include "ViewController.h"
#include "ViewFrame.h"
#include "Window.h"

namespace {
// A page that writes its lifecycle calls to a shared log.
class LoggingPage : public pf::ViewController {
public:
    // Keeps only a reference to the log, so the list must outlive the page; the fixture's log
    // outlives every page made in a test body.
    LoggingPage(QString name, QStringList& log) : name_(std::move(name)), log_(log) {}
protected:
    void viewDidLoad() override { log_ << name_ + ":load"; }
    void viewWillAppear(bool) override { log_ << name_ + ":willAppear"; }
    void viewDidAppear(bool) override { log_ << name_ + ":didAppear"; }
    void viewWillDisappear(bool) override { log_ << name_ + ":willDisappear"; }
    void viewDidDisappear(bool) override { log_ << name_ + ":didDisappear"; }
private:
    QString name_;
    QStringList& log_;
};

class PageTest : public QxTest {
protected:
    QStringList log;
    pf::Window window;
    void SetUp() override {
        QxTest::SetUp();
        window.makeKeyAndVisible();
    }
    QStringList takeLog() { QStringList l = log; log.clear(); return l; }
};
}

// The view is made on the first view() call and then reused; its frame is the default 320x568
// screen.
TEST_F(PageTest, ViewIsBuiltLazilyOnceAndFillsTheScreen) {
    LoggingPage page("a", log);
    EXPECT_FALSE(page.isViewLoaded());
    QWidget* v = page.view();
    EXPECT_TRUE(page.isViewLoaded());
    EXPECT_EQ(page.view(), v);
    EXPECT_EQ(takeLog(), QStringList{"a:load"});
    EXPECT_EQ(pf::frame(v), QRectF(0, 0, 320, 568));
    EXPECT_EQ(pf::ViewController::controllerOf(v), &page);
}

TEST_F(PageTest, SmallScreenSizesWindowAndPages) {
    // Setting the size affects windows made afterwards; the fixture's window, made in SetUp, keeps
    // its height of 568.
    pf::Screen::setSize(320, 480);
    pf::Window small;
    LoggingPage page("a", log);
    small.setRootViewController(&page);
    EXPECT_TRUE(pf::Screen::isSmall());
    EXPECT_EQ(small.size(), QSize(320, 480));
    EXPECT_EQ(pf::frame(page.view()), QRectF(0, 0, 320, 480));
    EXPECT_EQ(window.size(), QSize(320, 568)); // made before the change
}

TEST_F(PageTest, RootReplacementCallsLifecycleInOrder) {
    LoggingPage a("a", log), b("b", log);
    window.setRootViewController(&a);
    EXPECT_EQ(takeLog(), (QStringList{"a:load", "a:willAppear", "a:didAppear"}));
    // With a transition, b loads and gets ready to appear before a finishes disappearing, and both
    // did-calls come last.
    window.setRootViewController(&b, pf::Transition::push(pf::Transition::Subtype::FromLeft, 0.4));
    EXPECT_EQ(takeLog(), (QStringList{"a:willDisappear", "b:load", "b:willAppear", "a:didDisappear", "b:didAppear"}));
    EXPECT_EQ(window.rootViewController(), &b);
    EXPECT_TRUE(b.view()->isVisible());
    EXPECT_FALSE(a.view()->isVisible());
    // A kept page coming back is not built again.
    window.setRootViewController(&a, pf::Transition::push(pf::Transition::Subtype::FromRight, 0.4));
    EXPECT_EQ(takeLog(), (QStringList{"b:willDisappear", "a:willAppear", "b:didDisappear", "a:didAppear"}));
    // The root page set again stays as it is.
    window.setRootViewController(&a);
    EXPECT_EQ(takeLog(), QStringList{});
}

TEST_F(PageTest, ModalPresentationAndDismissal) {
    LoggingPage root("root", log);
    window.setRootViewController(&root);
    takeLog();
    QPointer<LoggingPage> modal = new LoggingPage("modal", log);
    int completions = 0;
    // The modal loads before the root starts disappearing; completions counts the completion
    // block, which runs once here.
    root.presentViewController(modal, true, [&] { ++completions; });
    EXPECT_EQ(takeLog(), (QStringList{"modal:load", "root:willDisappear", "modal:willAppear", "root:didDisappear",
                                      "modal:didAppear"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(modal->presentingViewController(), &root);
    EXPECT_EQ(root.presentedViewController(), modal);
    EXPECT_EQ(window.topViewController(), modal);
    EXPECT_TRUE(modal->view()->isVisible());

    // Presenting again while presenting does nothing.
    LoggingPage other("other", log);
    // Ignored while a modal is shown: other is never loaded, since the later log has no entries
    // for other.
    root.presentViewController(&other, false);
    EXPECT_EQ(root.presentedViewController(), modal);

    modal->dismissViewController(true, [&] { ++completions; });
    EXPECT_EQ(takeLog(), (QStringList{"modal:willDisappear", "root:willAppear", "modal:didDisappear", "root:didAppear"}));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(root.presentedViewController(), nullptr);
    EXPECT_TRUE(root.view()->isVisible());
    // The modal's deletion waits for the event loop, so the pointer is checked only after the idle
    // run.
    runUntilIdle();
    EXPECT_TRUE(modal.isNull()); // the presenter owned it
}
