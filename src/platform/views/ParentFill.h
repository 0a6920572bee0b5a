#pragma once
#include <QObject>
#include <functional>

class QWidget;

namespace pf {

// Keeps a view across the whole width of its parent, from `top` down to the parent's bottom,
// whenever the parent changes size. A page's view is built at the screen's size and only
// then given the room its container leaves (below the navigation bar, above the tab bar);
// a scroll view kept so ends where the page ends, and `resized` hears each new size (to fit
// content sizes to it).
class ParentFill : public QObject {
    Q_OBJECT
public:
    static ParentFill* pin(QWidget* view, double top, std::function<void()> resized = {});

    // Fits the view to its parent now.
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ParentFill(QWidget* view, double top, std::function<void()> resized);

    QWidget* view_;
    double top_;
    std::function<void()> resized_;
};

} // namespace pf
