#pragma once
#include <QColor>
#include <QString>
#include "DelegatePtr.h"
#include "OnImageButtonTouchUpInsideDelegate.h"
#include "View.h"

namespace pf {
class Button;
class Label;
} // namespace pf
class QXCountUp;

// The home page's fee gauge: a ring drawn in clockwise from the lower left over
// `animationduring` seconds while the figure in its middle counts up from 0.00 to the
// amount (never signed: the ring's colour carries the level: green from 50 up, yellow
// from 0 up to 50, red below 0). Two caption lines stand under the figure; a refresh
// button near the top reports the tag 376 to the delegate (not owned, never called once
// gone). With animations off a start shows its final state at once.
//
//   gauge->startInit();                                     // the refresh button, once
//   gauge->initAnimationV1(-12.5, "-12.50", "截止2026年05月", "需缴纳电费");
class QXAnimationBrzierPathView : public pf::View {
    Q_OBJECT
public:
    static constexpr int kRefreshTag = 376;
    static constexpr double kStartDegrees = -210;
    static constexpr double kEndDegrees = 150;
    static constexpr const char* kRefreshImage = "shuaxin2.png";

    explicit QXAnimationBrzierPathView(const QRectF& frame, QWidget* parent = nullptr);

    double animationduring() const { return animationduring_; }
    void setAnimationduring(double seconds) { animationduring_ = seconds; }
    double linewidth() const { return linewidth_; }
    void setLinewidth(double width) { linewidth_ = width; }
    double powerfee() const { return powerfee_; }
    void setPowerfee(double fee) { powerfee_ = fee; }
    QString powerfeeStr() const { return powerfeeStr_; }
    QString endtime() const { return endtime_; }
    void setEndtime(const QString& text) { endtime_ = text; }
    OnImageButtonTouchUpInsideDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(OnImageButtonTouchUpInsideDelegate* delegate) { delegate_ = delegate; }

    // Adds the refresh button (each call adds one more).
    void startInit();
    // Stores amount and first caption, rebuilds ring and labels and starts drawing in;
    // the amount text stays as it was.
    void initAnimation(double fee, const QString& endTime, const QString& message);
    // The same, storing the amount text too: "-" shows no figure and a green ring.
    void initAnimationV1(double fee, const QString& feeStr, const QString& endTime, const QString& message);
    // Re-colours the caption lines for the skin ("green", else blue) and keeps it for later starts.
    void changeSkin(const QString& skin);
    void Refreshdata();

    // What the gauge shows.
    QColor ringColor() const { return ringColor_; }
    double strokeEnd() const { return strokeEnd_; }
    bool hasRing() const { return hasRing_; }
    bool isCounting() const;
    pf::Label* figureLabel() const { return lb_showvalue_; }
    pf::Label* firstCaption() const { return lb_message1_; }
    pf::Label* secondCaption() const { return lb_message2_; }
    // The colour rule of the ring, first match wins.
    static QColor ringColorFor(double fee, const QString& feeStr, bool textForm);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void start(const QString& message, bool textForm);
    void rebuildLabels(const QString& message);
    void drawCircleAnimation();
    void changelabelshow(double share);
    void animationDidStop();
    QString finalFigure() const;

    double animationduring_ = 0;
    double linewidth_ = 1;
    double powerfee_ = 0;
    QString powerfeeStr_;
    QString endtime_;
    QString skin_;
    pf::DelegatePtr<OnImageButtonTouchUpInsideDelegate> delegate_;

    QColor ringColor_;
    double strokeEnd_ = 0;
    bool hasRing_ = false;
    int generation_ = 0; // tells a replaced start's animation from the current one
    pf::Label* lb_showvalue_ = nullptr;
    pf::Label* lb_message1_ = nullptr;
    pf::Label* lb_message2_ = nullptr;
    QXCountUp* animationtimer_;
};
