/*
 * A View with a fixed light grey background; the frame constructor builds it first, then sets its
 * frame.
 */
#include "LineView.h"
#include "Color.h"
#include "ViewFrame.h"

namespace pf {

LineView::LineView(QWidget* parent) : View(parent) {
    setBackgroundColor(this, Color::colorWithHexString(QStringLiteral("#f5f5f5")));
}

LineView::LineView(const QRectF& f, QWidget* parent) : LineView(parent) { setFrame(this, f); }

} // namespace pf
