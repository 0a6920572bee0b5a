#include "TouchGate.h"
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>

namespace pf {

namespace {
constexpr const char* kHolds = "_pf_touchGateHolds";

// Sees every input event of the application before any other filter (the gesture
// recognizers' among them) and drops those a closed gate keeps from its window.
class GateFilter : public QObject {
public:
    // Installing again puts the filter first: a filter installed since runs after it.
    static void putFirst() {
        static GateFilter* filter = nullptr;
        if (!qApp) return;
        if (!filter) filter = new GateFilter(qApp);
        qApp->installEventFilter(filter);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            // Propagated copies of one press decide alike: the gate cannot change between them
            // unless a handler starts a slide, and then the rest of the touch is dropped too.
            ignoring_ = closedFor(watched);
            return ignoring_;
        case QEvent::MouseMove:
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) return false; // hovering
            return ignoring_;
        case QEvent::TouchUpdate:
            return ignoring_;
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel: {
            const bool drop = ignoring_;
            if (event->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
                ignoring_ = false;
            return drop;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return closedFor(watched);
        default:
            return false;
        }
    }

private:
    using QObject::QObject;
    static bool closedFor(QObject* watched) {
        return watched->isWidgetType() && TouchGate::isClosed(static_cast<QWidget*>(watched));
    }
    bool ignoring_ = false; // the touch under way began while its window's gate was closed
};

// The reasons of the holds on a window, oldest first.
QStringList holds(const QWidget* window) { return window ? window->property(kHolds).toStringList() : QStringList(); }

void setHolds(QWidget* window, const QStringList& reasons) {
    window->setProperty(kHolds, reasons.isEmpty() ? QVariant() : QVariant(reasons));
}
} // namespace

TouchGate::Hold::Hold(QWidget* window, const QString& why)
    : window_(window), why_(why.isEmpty() ? QString::fromLatin1(kPageSlides) : why) {
    if (window) setHolds(window, holds(window) << why_);
    GateFilter::putFirst();
}

TouchGate::Hold::~Hold() { release(); }

void TouchGate::Hold::release() {
    if (!window_) return;
    QStringList reasons = holds(window_);
    reasons.removeAt(reasons.lastIndexOf(why_));
    setHolds(window_, reasons);
    window_ = nullptr;
}

std::shared_ptr<TouchGate::Hold> TouchGate::close(QWidget* view, const QString& why) {
    return std::make_shared<Hold>(view ? view->window() : nullptr, why);
}

bool TouchGate::isClosed(const QWidget* view) { return !whyClosed(view).isEmpty(); }

QString TouchGate::whyClosed(const QWidget* view) {
    QStringList reasons = view ? holds(view->window()) : QStringList();
    reasons.removeDuplicates();
    return reasons.join(QStringLiteral(" and "));
}

} // namespace pf
