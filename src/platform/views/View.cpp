/*
 * Gives any QWidget the platform's view attributes as dynamic properties, and turns a View's mouse
 * events into touch calls. Alpha is stored apart from the opacity effect that draws it, so
 * animations can draw in-between values. Turning interaction off, or alpha under 0.01, makes the
 * widget transparent to the mouse. Searches walk subviews depth first.
 */
#include "View.h"
#include <functional>
#include "Animation.h"
#include "Layer.h"
#include "Overflow.h"
#include "ViewFrame.h"
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace pf {

namespace {
constexpr const char* kTag = "_pf_tag";
constexpr const char* kAlpha = "_pf_alpha";
constexpr const char* kInteraction = "_pf_noInteraction";
constexpr const char* kLaidOut = "_pf_laidOut"; // the size layoutSubviews last saw

// Widgets named with these prefixes, such as the web view's _pf_webContent, stay out of subviews
// and searches.
bool isInternal(const QWidget* w) {
    const QString n = w->objectName();
    return n.startsWith(QLatin1String("qt_")) || n.startsWith(QLatin1String("_pf_"));
}

// These keep their own Qt children, such as the viewport and scroll bars, so subviews reports none
// for them and searches do not descend into them.
bool drawsOwnInsides(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QLineEdit*>(w);
}

void updateTouchability(QWidget* view) {
    const bool off = view->property(kInteraction).toBool() || alpha(view) < 0.01;
    view->setAttribute(Qt::WA_TransparentForMouseEvents, off);
}

// Preorder: the root first, then its children bottom first; the first match wins.
template <class Pred>
QWidget* depthFirst(QWidget* root, const Pred& pred) {
    if (!root) return nullptr;
    if (pred(root)) return root;
    for (QWidget* child : subviews(root))
        if (QWidget* hit = depthFirst(child, pred)) return hit;
    return nullptr;
}
}

View::View(QWidget* parent) : QWidget(parent) {
    Overflow::watch(this);
    // Otherwise a child built after its parent was shown would stay hidden until it was shown
    // explicitly.
    detail::adopt(this);
}

View::View(const QRectF& f, QWidget* parent) : View(parent) { setFrame(this, f); }

void View::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Reaching over more or fewer children is no new size of the view's own.
    const QSize own = ownRect(this).size();
    // Example: a 100x50 view reaching 20 points left over a child has a 120x50 widget but own size
    // 100x50. When the reach grows to 30, only the widget grows, so layoutSubviews is not called.
    if (property(kLaidOut).toSize() == own) return;
    setProperty(kLaidOut, own);
    layoutSubviews();
}

// A view reaching over overflowing children is touched in its bounds' coordinates.
bool View::event(QEvent* e) {
    const QMargins m = overflowMargins(this);
    const auto type = e->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick;
    // Only reach at the left or top moves the view's origin inside its widget.
    if (!mouse || (!m.left() && !m.top())) return QWidget::event(e);
    auto* me = static_cast<QMouseEvent*>(e);
    // Example: with left 20 and top 10, a press at widget point (25, 15) reaches the handlers at
    // (5, 5). Scene and global positions are untouched.
    QMouseEvent shifted(type, me->position() - QPointF(m.left(), m.top()), me->scenePosition(), me->globalPosition(),
                        me->button(), me->buttons(), me->modifiers(), me->pointingDevice());
    shifted.setTimestamp(me->timestamp());
    const bool handled = QWidget::event(&shifted);
    e->setAccepted(shifted.isAccepted());
    return handled;
}

// An unhandled touch stays ignored, which makes Qt offer it to the parent widget.
void View::mousePressEvent(QMouseEvent* e) { e->setAccepted(touchesBegan(e->position())); }
void View::mouseMoveEvent(QMouseEvent* e) { e->setAccepted(touchesMoved(e->position())); }
void View::mouseReleaseEvent(QMouseEvent* e) { e->setAccepted(touchesEnded(e->position())); }

int tag(const QWidget* view) { return view ? view->property(kTag).toInt() : 0; }
void setTag(QWidget* view, int t) { if (view) view->setProperty(kTag, t); }

QWidget* viewWithTag(QWidget* root, int t) {
    return depthFirst(root, [t](QWidget* w) { return tag(w) == t; });
}

QWidget* viewWithName(QWidget* root, const QString& name) {
    if (name.isEmpty()) return nullptr;
    return depthFirst(root, [&name](QWidget* w) { return w->objectName() == name; });
}

namespace {
// Whether a view is the one a tag number or an object name names (how scripts name views).
std::function<bool(QWidget*)> namedBy(const QString& tagOrName) {
    bool isNumber = false;
    const int t = tagOrName.toInt(&isNumber);
    if (isNumber) return [t](QWidget* w) { return tag(w) == t; };
    // A string that parses as an integer is always a tag. So "7" never finds an object named 7,
    // and "0" finds the first view without a tag. An empty name matches nothing.
    return [tagOrName](QWidget* w) { return !tagOrName.isEmpty() && w->objectName() == tagOrName; };
}
} // namespace

QWidget* findView(QWidget* root, const QString& tagOrName) { return depthFirst(root, namedBy(tagOrName)); }

QWidget* findShownView(QWidget* root, const QString& tagOrName) {
    const auto named = namedBy(tagOrName);
    QWidget* first = depthFirst(root, named);
    if (!first || isShown(first)) return first;
    QWidget* shown = depthFirst(root, [&named](QWidget* w) { return named(w) && isShown(w); });
    return shown ? shown : first;
}

QList<QWidget*> subviews(const QWidget* view) {
    QList<QWidget*> out;
    if (!view || drawsOwnInsides(view)) return out;
    for (QObject* o : view->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !isInternal(w)) out.append(w);
    }
    return out;
}

void addSubview(QWidget* parent, QWidget* child) {
    if (!parent || !child) return;
    // Both are read before reparenting, so the frame keeps its numbers in the new parent and an
    // explicit hide stays in force.
    const bool hidden = isHidden(child);
    const QRectF f = frame(child);
    if (child->parentWidget() != parent) child->setParent(parent);
    setFrame(child, f); // same frame in the new parent's coordinates
    child->raise();
    if (!hidden) child->show();
}

void removeFromSuperview(QWidget* view) {
    // A view without a parent is left alone and not deleted. Hiding first makes the view vanish at
    // once, before the deferred delete.
    if (!view || !view->parentWidget()) return;
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
}

void endEditing(QWidget* view) {
    if (!view) return;
    QList<QWidget*> all = view->findChildren<QWidget*>();
    all.prepend(view);
    for (QWidget* w : all) // every editor below answers resignFirstResponder
        if (w->metaObject()->indexOfMethod("resignFirstResponder()") >= 0)
            QMetaObject::invokeMethod(w, "resignFirstResponder");
}

bool isHidden(const QWidget* view) {
    // Only an explicit hide counts: a widget that is not yet shown because its parent never was is
    // not hidden.
    return view && view->testAttribute(Qt::WA_WState_ExplicitShowHide) && view->isHidden();
}

void setHidden(QWidget* view, bool hidden) {
    if (view) view->setVisible(!hidden);
}

bool isShown(const QWidget* view) {
    // Walks up to the window: any explicitly hidden or transparent view on the way hides the view,
    // and the window's own visibility decides the rest. A null view gives false.
    for (const QWidget* w = view; w; w = w->parentWidget()) {
        if (isHidden(w) || alpha(w) < 0.01) return false;
        if (w->isWindow()) return w->isVisible();
    }
    return false;
}

double alpha(const QWidget* view) {
    const QVariant a = view ? view->property(kAlpha) : QVariant();
    return a.isValid() ? a.toDouble() : 1.0;
}

void setAlpha(QWidget* view, double a) {
    if (!view) return;
    a = std::clamp(a, 0.0, 1.0);
    // Mid-animation the effect holds the drawn opacity, which is where a new animation starts.
    const double from = view->graphicsEffect() ? static_cast<QGraphicsOpacityEffect*>(view->graphicsEffect())->opacity()
                                               : alpha(view);
    // Stored before the animation check, so alpha() and touchability follow the target at once.
    view->setProperty(kAlpha, a);
    updateTouchability(view);
    if (Animation::collectAlpha(view, from, a)) return;
    showAlpha(view, a);
}

void showAlpha(QWidget* view, double a) {
    if (!view) return;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    // At full opacity the view draws without an effect. Below it, one effect owned by the view is
    // created once and reused.
    if (a >= 1.0) {
        if (effect) view->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(a);
}

QColor backgroundColor(const QWidget* view) {
    const Layer* l = Layer::find(view);
    return l ? l->backgroundColor() : QColor();
}

void setBackgroundColor(QWidget* view, const QColor& color) {
    if (view) Layer::of(view)->setBackgroundColor(color);
}

bool clipsToBounds(const QWidget* view) {
    if (!qobject_cast<const View*>(view) || view->isWindow()) return true;
    const Layer* l = Layer::find(view);
    return l && l->masksToBounds();
}

void setClipsToBounds(QWidget* view, bool clips) {
    if (view) Layer::of(view)->setMasksToBounds(clips);
}

bool isUserInteractionEnabled(const QWidget* view) {
    return view && !view->property(kInteraction).toBool();
}

void setUserInteractionEnabled(QWidget* view, bool enabled) {
    if (!view) return;
    view->setProperty(kInteraction, enabled ? QVariant() : QVariant(true));
    updateTouchability(view);
}

std::optional<QString> displayedText(const QWidget* view) {
    if (auto* l = qobject_cast<const QLabel*>(view)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(view)) return b->text();
    // displayText gives what the field shows, so a password field gives its mask characters.
    if (auto* f = qobject_cast<const QLineEdit*>(view)) return f->displayText();
    if (auto* t = qobject_cast<const QTextEdit*>(view)) return t->toPlainText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(view)) return p->toPlainText();
    return std::nullopt;
}

namespace detail {
void adopt(QWidget* view) {
    if (view->parentWidget() && !isHidden(view)) view->setVisible(true);
}
}

} // namespace pf
