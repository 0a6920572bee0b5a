#pragma once
#include <QColor>
#include <QList>
#include <QRectF>
#include <QWidget>
#include <optional>

namespace pf {

// A plain view: a widget placed by its frame (no layouts), drawing only its layer
// (background, corners, border). Touches reach touchesBegan/Moved/Ended; a view that
// does not handle them passes them on to its parent, as the phone does. Unless it clips
// (clipsToBounds), children outside its frame are drawn and touched where they lie: its
// widget then reaches over them (Overflow.h) while its touches keep the coordinates of its
// bounds; a subclass that paints itself starts its painter at paintOrigin (Overflow.h).
class View : public QWidget {
    Q_OBJECT
public:
    explicit View(QWidget* parent = nullptr);
    explicit View(const QRectF& frame, QWidget* parent = nullptr);

protected:
    // Called whenever the size changed; lay out children here.
    virtual void layoutSubviews() {}
    // Positions in the view's own points. Return true when the touch was handled.
    virtual bool touchesBegan(const QPointF&) { return false; }
    virtual bool touchesMoved(const QPointF&) { return false; }
    virtual bool touchesEnded(const QPointF&) { return false; }

    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// What every view of the platform offers, for any QWidget.

// Integer tags (0 when none) and the depth-first search by tag, the view itself first.
int tag(const QWidget* view);
void setTag(QWidget* view, int tag);
QWidget* viewWithTag(QWidget* root, int tag);
// The same search by object name.
QWidget* viewWithName(QWidget* root, const QString& name);
// A tag number or an object name (how scripts name views).
QWidget* findView(QWidget* root, const QString& tagOrName);
// The same, the first such view a user sees, else the first one found: several screens
// or fields may carry views of one name (each field's keyboard toolbar), one shown at a time.
QWidget* findShownView(QWidget* root, const QString& tagOrName);

// The view's children in drawing order (bottom first); controls that draw their own
// insides (text fields, text views) have none.
QList<QWidget*> subviews(const QWidget* view);
// Adds `child` on top of `parent`'s children and shows it unless it was hidden.
void addSubview(QWidget* parent, QWidget* child);
// Takes the view out of its parent and deletes it (later, so callers on the stack are safe).
void removeFromSuperview(QWidget* view);
// Ends text editing anywhere below `view` (the keyboard goes away).
void endEditing(QWidget* view);

bool isHidden(const QWidget* view);
void setHidden(QWidget* view, bool hidden);
// Hidden, or inside a hidden view, or not on screen: what a user cannot see.
bool isShown(const QWidget* view);

double alpha(const QWidget* view);
void setAlpha(QWidget* view, double alpha); // animates inside Animation::animate
void showAlpha(QWidget* view, double alpha); // draws at `alpha`, keeps the stored value

QColor backgroundColor(const QWidget* view);
void setBackgroundColor(QWidget* view, const QColor& color); // invalid = clear

// Whether children are cut at the view's frame: opted into by a View (its layer's
// masksToBounds); widgets of other kinds always clip.
bool clipsToBounds(const QWidget* view);
void setClipsToBounds(QWidget* view, bool clips);

bool isUserInteractionEnabled(const QWidget* view);
void setUserInteractionEnabled(QWidget* view, bool enabled);

// The text a view shows (label, button title, field, text view), if it shows one.
std::optional<QString> displayedText(const QWidget* view);

namespace detail {
// Makes a freshly built child visible with its parent, as added views are.
void adopt(QWidget* view);
}

} // namespace pf
