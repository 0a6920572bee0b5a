#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>
#include "Transition.h"
#include "ViewController.h"

namespace pf {

// The application's one window: a top-level widget of the phone screen's size
// (Screen at the time it is made) showing a root page, the pages presented over it,
// and on top the overlays (alerts, progress, transient messages).
class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    ViewController* rootViewController() const { return root_; }
    // Makes `page` the root page (the page is not owned). With a transition of a
    // positive duration and animations enabled, the new page slides in over the old
    // one's picture; the appearance callbacks run at once either way. Pages presented
    // over the old root are dismissed first.
    void setRootViewController(ViewController* page, const Transition& transition = {});

    // The page on top: the root, or the last page presented over it.
    ViewController* topViewController() const;

    void makeKeyAndVisible();
    // The window made key last while it is visible, else the newest visible window,
    // else the newest one; null when there is none.
    static Window* keyWindow();
    static QList<Window*> allWindows();

    // A picture of the window as the user sees it, `scale` pixels per point.
    QImage snapshot(double scale = 1.0);

    // Overlays stay above every page; they are named "_pf_..." so view trees skip them.
    void addOverlay(QWidget* overlay);
    void bringOverlaysToFront();

    // For ViewController: page views shown on this window / taken off it.
    void attachPageView(QWidget* view);
    static void detachPageView(QWidget* view);

private:
    void runTransition(const QPixmap& before, QWidget* incoming, const Transition& t);

    QPointer<ViewController> root_;
};

} // namespace pf
