#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace pf {

class Window;

// A page: a controller with a lazily built view and the appearance callbacks.
// The view is built on first use of view(): loadView() (a plain full-screen View
// unless overridden), then viewDidLoad(). The controller owns its view.
//
// Appearance: every change of what the window shows calls, in this order, the
// leaving page's viewWillDisappear, the coming page's viewWillAppear, the leaving
// page's viewDidDisappear, the coming page's viewDidAppear. Child controllers whose
// views are shown inside their parent's hear the same calls.
class ViewController : public QObject {
    Q_OBJECT
public:
    explicit ViewController(QObject* parent = nullptr);
    ~ViewController() override;

    QWidget* view();
    bool isViewLoaded() const { return !view_.isNull(); }
    // The view of a page, for loadView (the controller takes ownership).
    void setView(QWidget* view);
    // The controller whose view `view` is, if any.
    static ViewController* controllerOf(const QWidget* view);

    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // Shown now (between viewDidAppear and viewWillDisappear).
    bool isAppeared() const { return state_ == Appearance::Appeared; }

    // Modal pages: the presented page covers the window until dismissed. A page given
    // without a QObject parent is owned by its presenter and deleted after dismissal.
    // Nothing happens while this page is already presenting another.
    void presentViewController(ViewController* page, bool animated, std::function<void()> completion = {});
    // Dismisses the page this one presents (with any it presents), or, when this one
    // presents nothing, this page itself.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController* presentedViewController() const { return presented_; }
    ViewController* presentingViewController() const { return presenting_; }

    // Containment (tab and navigation containers).
    void addChildViewController(ViewController* child);
    void removeFromParentViewController();
    QList<ViewController*> childViewControllers() const;
    ViewController* parentViewController() const { return parentVC_; }

    // The window showing this page's view, if any.
    Window* window() const;

    // Driven by the window and by containers.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

protected:
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    QList<ViewController*> shownChildren() const;
    void finishDismissal(ViewController* top, bool animated, std::function<void()> completion);

    QPointer<QWidget> view_;
    bool loading_ = false;
    QString title_;
    Appearance state_ = Appearance::Disappeared;
    bool animated_ = false;
    QPointer<ViewController> presented_;
    QPointer<ViewController> presenting_;
    QPointer<ViewController> parentVC_;
    QList<QPointer<ViewController>> children_;
};

} // namespace pf
