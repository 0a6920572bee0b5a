#pragma once
#include <QList>
#include <QPointF>
#include "DelegatePtr.h"
#include "OnImageButtonTouchUpInsideDelegate.h"
#include "View.h"
#include "waitshow.h"

namespace pf {
class Timer;
}

// The home page's menu wheel: item tiles (icon and caption) on an arc of a large circle
// whose centre may lie outside the view, 15 degrees apart, the first at 150 degrees
// (measured from straight up, clockwise). It turns once around that centre when first
// drawn, and follows a finger and coasts to a stop while `didOpenspin` is on. A tapped
// icon reports its item's tag to the delegate (not owned).
//
//   wheel = new QXArcViewnew(frame, centre, radius, view());
//   wheel->setDelegate(this); wheel->setAllChoseView(items); wheel->setDidOpenspin(false);
//   wheel->drawView();
//
// Spins step on the clock; with animations off the opening turn ends at once.
class QXArcViewnew : public pf::View {
    Q_OBJECT
public:
    static constexpr double kTileWidth = 64, kTileHeight = 80;
    static constexpr double kOpeningVelocity = 0.609;   // radians a step
    static constexpr double kDecay = 0.904;              // a step's share of the previous
    static constexpr double kStopVelocity = 0.005;
    static constexpr double kOpeningInterval = 0.05;     // seconds
    static constexpr double kCoastInterval = 0.03;
    static constexpr double kFirstTileRadians = 2.6179938779914944; // 150 degrees

    QXArcViewnew(const QRectF& frame, const QPointF& arcCenter, double radius, QWidget* parent = nullptr);

    OnImageButtonTouchUpInsideDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(OnImageButtonTouchUpInsideDelegate* delegate) { delegate_ = delegate; }
    QList<waitshow>& AllChoseView() { return AllChoseView_; }
    void setAllChoseView(const QList<waitshow>& items) { AllChoseView_ = items; }
    const QList<QWidget*>& arrViews() const { return arrViews_; }
    QPointF radialCenter() const { return radialCenter_; }
    double radius() const { return radius_; }
    double angle() const { return angle_; }
    double dividangle() const { return dividangle_; }
    double touchVel() const { return touchVel_; }
    bool spinningWheel() const { return spinningWheel_; }
    bool didOpenspin() const { return didOpenspin_; }
    void setDidOpenspin(bool on) { didOpenspin_ = on; }

    // Builds the tiles from the items and starts the opening turn; once.
    void drawView();
    // Gives every icon the image its item now names.
    void ChangeSkin();
    void positionImages();
    void repositionImagesWithDelta(double delta);
    void UesrClicked(QWidget* icon);
    // The angle step of a finger moving from horizontal position px to x (clamped into
    // the arc cosine's domain: a touch farther out than twice the radius counts as there).
    double fingerStep(double x, double px) const;
    // Spins still running.
    int runningSpins() const { return int(spins_.size()); }

protected:
    bool touchesBegan(const QPointF& p) override;
    bool touchesMoved(const QPointF& p) override;
    bool touchesEnded(const QPointF& p) override;

private:
    QWidget* makeTile(const waitshow& item);
    void startSpin(double interval);
    void spinWheel(pf::Timer* timer);
    void finishOpeningAtOnce();

    pf::DelegatePtr<OnImageButtonTouchUpInsideDelegate> delegate_;
    QList<waitshow> AllChoseView_;
    QList<QWidget*> arrViews_;
    QList<pf::Timer*> spins_;
    QPointF radialCenter_;
    double radius_;
    double angle_ = 0;
    double dividangle_ = 0;
    double touchVel_ = 0;
    bool spinningWheel_ = false;
    bool didOpenspin_ = true;
    double lastX_ = 0;
};
