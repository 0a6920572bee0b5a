/*
 * Lays out and turns the wheel. drawView builds one tile per item, once, and positionImages places
 * every tile from the shared angle_, which each move adds to. Turns come either from timers, which
 * apply touchVel_ and shrink it by kDecay until it falls below kStopVelocity, or from finger moves
 * converted by fingerStep. Releasing a finger coasts on from the last step, and every running
 * timer is kept in spins_.
 */
#include "QXArcViewnew.h"
#include <QtMath>
#include "Animation.h"
#include "Clock.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "TapGestureRecognizer.h"
#include "ViewFrame.h"

QXArcViewnew::QXArcViewnew(const QRectF& frame, const QPointF& arcCenter, double radius, QWidget* parent)
    : pf::View(frame, parent), radialCenter_(arcCenter), radius_(radius) {
    setObjectName(QStringLiteral("QXArcViewnew"));
    pf::setBackgroundColor(this, Qt::red); // drawView makes it clear
}

QWidget* QXArcViewnew::makeTile(const waitshow& item) {
    auto* tile = new pf::View(QRectF(0, 0, kTileWidth, kTileHeight), this);
    if (item.isShowRed == QLatin1String("Y")) {
        auto* dot = new pf::ImageView(QRectF(40, 13, 8, 8), tile);
        dot->setImage(pf::Image::named(item.redimagename));
    }
    auto* icon = new pf::ImageView(QRectF(7, 7, 50, 50), tile);
    icon->setObjectName(item.viewid);
    icon->setImage(pf::Image::named(item.showimagename));
    pf::setTag(icon, int(item.itemtag));
    pf::setUserInteractionEnabled(icon, true);
    new pf::TapGestureRecognizer(icon, [this, icon](pf::GestureRecognizer*) { UesrClicked(icon); });
    auto* caption = new pf::Label(QRectF(0, 60, kTileWidth, 20), tile);
    caption->setTextAlignment(Qt::AlignHCenter);
    caption->setFont(pf::systemFont(14));
    caption->setTextColor(QColor(128, 128, 128));
    caption->setText(item.showtitle);
    return tile;
}

void QXArcViewnew::drawView() {
    // If there are no items, or the tiles are already built, nothing happens, so later calls
    // rebuild nothing.
    if (AllChoseView_.isEmpty() || !arrViews_.isEmpty()) return;
    pf::setBackgroundColor(this, QColor());
    angle_ = 0;
    dividangle_ = 15;
    for (const waitshow& item : AllChoseView_) {
        QWidget* tile = makeTile(item);
        arrViews_.append(tile);
        pf::addSubview(this, tile);
    }
    positionImages();
    touchVel_ = kOpeningVelocity;
    if (pf::Animation::isEnabled()) startSpin(kOpeningInterval);
    else finishOpeningAtOnce();
}

// The whole opening turn in one move: the same steps, summed.
void QXArcViewnew::finishOpeningAtOnce() {
    double turn = 0;
    // Starting from 0.609, the step falls below 0.005 after 48 steps; these sum to about 6.29
    // radians, a little over one full turn.
    while (qAbs(touchVel_) >= kStopVelocity) {
        turn += touchVel_;
        touchVel_ *= kDecay;
    }
    repositionImagesWithDelta(turn);
}

void QXArcViewnew::ChangeSkin() {
    // Every tile is searched for every item's tag, so an icon takes the image of the item whose
    // tag it carries.
    for (const waitshow& item : AllChoseView_)
        for (QWidget* tile : arrViews_)
            if (auto* icon = qobject_cast<pf::ImageView*>(pf::viewWithTag(tile, int(item.itemtag))))
                icon->setImage(pf::Image::named(item.showimagename));
}

void QXArcViewnew::positionImages() {
    for (int i = 0; i < arrViews_.size(); ++i) {
        // For tile 2 at angle_ 0, 30 plus 150 gives 180 degrees, which places it straight below
        // the arc centre at radius distance.
        const double theta = i * dividangle_ * M_PI / 180.0 + angle_ + kFirstTileRadians;
        pf::setCenter(arrViews_[i], QPointF(radialCenter_.x() + radius_ * qSin(theta),
                                            radialCenter_.y() - radius_ * qCos(theta)));
    }
}

void QXArcViewnew::repositionImagesWithDelta(double delta) {
    angle_ += delta;
    positionImages();
}

void QXArcViewnew::UesrClicked(QWidget* icon) {
    if (auto* d = delegate_.get()) d->onImageTouchUpInside(pf::tag(icon));
}

void QXArcViewnew::startSpin(double interval) {
    // Each call makes a new timer; a spin still running goes on, so the steps of both add to the
    // angle.
    auto* timer = new pf::Timer(this);
    timer->setCallback([this, timer] { spinWheel(timer); });
    spins_.append(timer);
    timer->start(interval, true);
}

// Moves are applied at once rather than posted: each firing finishes before the next.
void QXArcViewnew::spinWheel(pf::Timer* timer) {
    repositionImagesWithDelta(touchVel_);
    touchVel_ *= kDecay;
    if (qAbs(touchVel_) < kStopVelocity) {
        timer->stop();
        spins_.removeOne(timer);
        // Deleted later, since this runs inside the timer's own callback.
        timer->deleteLater();
    }
}

double QXArcViewnew::fingerStep(double x, double px) const {
    // With centre x 160 and radius 100, a finger moving from 160 to 260 gives acos 0.5 minus acos
    // 0, about -0.52, which doubles to -1.05 radians.
    const auto arc = [this](double at) { return qAcos(qBound(-1.0, (at - radialCenter_.x()) / (2 * radius_), 1.0)); };
    return 2 * (arc(x) - arc(px));
}

bool QXArcViewnew::touchesBegan(const QPointF& p) {
    if (!didOpenspin_) return true; // the page keeps the wheel still: the touch ends here
    spinningWheel_ = true;
    lastX_ = p.x();
    return true;
}

bool QXArcViewnew::touchesMoved(const QPointF& p) {
    if (!didOpenspin_) return true;
    if (!spinningWheel_) return false;
    // Kept as the velocity that the coast in touchesEnded starts from.
    touchVel_ = fingerStep(p.x(), lastX_);
    lastX_ = p.x();
    repositionImagesWithDelta(touchVel_);
    return true;
}

bool QXArcViewnew::touchesEnded(const QPointF&) {
    if (!didOpenspin_) return true;
    startSpin(kCoastInterval);
    return true;
}
