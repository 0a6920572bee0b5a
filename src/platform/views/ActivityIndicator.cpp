/*
 * Draws twelve spokes around the centre, whose alpha fades with their distance from phase_. A
 * timer started with a period of one twelfth of a second moves phase_ on by one spoke each time,
 * and that is what makes it turn. Starting always shows the view; stopping hides it only while
 * hidesWhenStopped is set. With animations off, starting shows a spinner that stands still.
 */
#include "ActivityIndicator.h"
#include "Animation.h"
#include "Clock.h"
#include "ViewFrame.h"
#include <QPainter>
#include <cmath>

namespace pf {

namespace {
constexpr int kSpokes = 12;
}

ActivityIndicator::ActivityIndicator(Style style, QWidget* parent)
    : View(parent), style_(style), timer_(new Timer(this, [this] { phase_ = (phase_ + 1) % kSpokes; update(); })) {
    setStyle(style);
    setUserInteractionEnabled(this, false);
    // Hidden from the start, because it begins stopped and hidesWhenStopped_ starts as true.
    pf::setHidden(this, true);
    // The large style is 37 points square and the others are 20; the frame constructor then
    // replaces this frame with its own.
    const double side = style == Style::WhiteLarge ? 37 : 20;
    setFrame(this, QRectF(0, 0, side, side));
}

ActivityIndicator::ActivityIndicator(const QRectF& f, Style style, QWidget* parent) : ActivityIndicator(style, parent) {
    setFrame(this, f);
}

void ActivityIndicator::setStyle(Style style) {
    style_ = style;
    // Resets color_, so a colour set with setColor is lost when the style changes later.
    color_ = style == Style::Gray ? QColor(Qt::gray) : QColor(Qt::white);
    update();
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    if (!animating_) pf::setHidden(this, hides);
}

void ActivityIndicator::startAnimating() {
    if (animating_) return;
    animating_ = true;
    pf::setHidden(this, false);
    if (Animation::isEnabled()) timer_->start(1.0 / kSpokes, true);
}

void ActivityIndicator::stopAnimating() {
    if (!animating_) return;
    animating_ = false;
    timer_->stop();
    if (hidesWhenStopped_) pf::setHidden(this, true);
}

void ActivityIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The spokes are sized from the style's own side, not from the widget's size, so a bigger
    // frame still draws a spinner of the usual size at its centre.
    const double side = style_ == Style::WhiteLarge ? 37 : 20;
    const QPointF c = QRectF(rect()).center();
    const double outer = side / 2, inner = outer * 0.45, thick = side / 10;
    for (int i = 0; i < kSpokes; ++i) {
        // Angles start at the top, a quarter turn back, and go clockwise, since y grows downward.
        const double angle = 2 * M_PI * i / kSpokes - M_PI / 2;
        QColor col = color_;
        // Alpha runs from 0.25 to 1 as ((i - phase_) mod 12) / 11: the spoke at phase_ is the
        // faintest and the one just before it the strongest. For example, with phase_ 3, spoke 2
        // gets 1 and spoke 3 gets 0.25.
        col.setAlphaF(float(0.25 + 0.75 * ((i - phase_ + kSpokes) % kSpokes) / (kSpokes - 1)));
        p.setPen(QPen(col, thick, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(std::cos(angle), std::sin(angle)) * inner, c + QPointF(std::cos(angle), std::sin(angle)) * outer);
    }
}

} // namespace pf
