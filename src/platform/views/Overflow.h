#pragma once
#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace pf {

// A view reaching over its overflowing children: its widget covers its frame plus these
// margins (widget pixels; none for other views), and its children and its own drawing
// are shifted by the left and top margins. Frames, bounds and converted points do not
// change with them. (Kept with the frames, in ViewFrame.cpp.)
QMargins overflowMargins(const QWidget* view);
void setOverflowMargins(QWidget* view, const QMargins& margins);
// The part of the widget that the view's frame covers, in widget coordinates.
QRect ownRect(const QWidget* view);
// Where a view that paints itself puts the origin of its painter (its bounds' top-left
// corner in its widget): `QPainter p(this); p.translate(pf::paintOrigin(this));`.
inline QPoint paintOrigin(const QWidget* view) { return ownRect(view).topLeft(); }

// Children drawn outside their parent, as the phone draws them: a View that does not
// clip (the default; clipsToBounds opts in) grows its widget over the children that lie
// beyond its frame (ViewFrame's overflow margins), masked to its own frame and those
// children, so that what lies beneath the empty corners still shows and takes touches.
// The views watch their children for moves, resizes, showing and hiding and fit again.
class Overflow : public QObject {
    Q_OBJECT
public:
    // Makes `view` keep fitting its children (every View does at construction).
    static void watch(QWidget* view);
    // Fits the view's widget to its frame and shown children, and its parent after it.
    static void fit(QWidget* view);
    // The widget's mask: the rounded frame of a clipping view with corners, the frame and
    // the children of an overflowing one, else none.
    static void updateMask(QWidget* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Overflow() = default;
    static Overflow* instance();
};

} // namespace pf
