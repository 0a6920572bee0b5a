#pragma once
#include <QString>
#include "View.h"

class QXPaintLayer;
namespace pf {
class ImageView;
class Label;
class Timer;
} // namespace pf

// Two dials over a skinned backdrop: the left one counts a money figure up to its value
// (the remaining fee, or the arrears for customer type "05"), the right one turns a
// needle over 240 degrees to the used kWh (0 kWh lower left, 180 straight up, 360 lower
// right) while its figure counts up. Everything shown is given to the constructor; a
// value of 999999999 means none and reads "-". startTurn runs one 1.5 s turn and count
// on the clock.
class QXMeterView : public pf::View {
    Q_OBJECT
public:
    static constexpr double kNoValue = 999999999;
    static constexpr double kStartAngle = -2.0943951; // -120 degrees
    static constexpr double kRunMs = 1500;
    static constexpr double kTickSeconds = 0.1;
    static constexpr int kBackdropTag = 9090;

    QXMeterView(const QRectF& frame, double leaveelectricfee, double userpower, const QString& constype,
                const QString& updateTime, const QString& segTime, const QString& skin, QWidget* parent = nullptr);

    void startTurn();
    void ChangeSkin();
    void changelabelshow(pf::Timer* timer);
    void animationDidStop(bool finished);

    double leaveelectricfee = 0;
    double userpower = 0;
    double changepower = 0;
    double startinterval = 0;
    double endinterval = 0;
    double currentangle = kStartAngle;
    QString constype, dataupdatetime, powercalcsegtime, currentSkin;

    pf::Timer* animationtimer() const { return animationtimer_; }
    // The needle's present rotation in radians (0 points straight up).
    double needleRotation() const { return needleRotation_; }
    pf::Label* lb_leavefee() const { return lb_leavefee_; }
    pf::Label* lb_unitFee() const { return lb_unitFee_; }
    pf::Label* lb_leavefeetitle() const { return lb_leavefeetitle_; }
    pf::Label* lb_usepower() const { return lb_usepower_; }
    pf::Label* lb_unitPower() const { return lb_unitPower_; }
    pf::Label* lb_usepowertimeseg() const { return lb_usepowertimeseg_; }
    pf::Label* lb_dataupdatetime() const { return lb_dataupdatetime_; }
    pf::View* view_point() const { return view_point_; }
    pf::ImageView* leftMeterBackImage() const { return leftMeterBackImage_; }
    pf::ImageView* rightMeterBackImage() const { return rightMeterBackImage_; }

private:
    void InitView();
    void showFigures(double fraction);
    void layoutFigures(double unitYShare);
    void paintNeedle(QPainter& p) const;
    void setNeedleRotation(double radians);
    QString titleText() const;
    double centreXInSuperview() const;

    pf::Timer* animationtimer_ = nullptr;
    double needleRotation_ = kStartAngle;
    pf::ImageView* backdrop_ = nullptr;
    pf::Label* lb_leavefee_ = nullptr;
    pf::Label* lb_unitFee_ = nullptr;
    pf::Label* lb_leavefeetitle_ = nullptr;
    pf::Label* lb_usepower_ = nullptr;
    pf::Label* lb_unitPower_ = nullptr;
    pf::Label* lb_usepowertimeseg_ = nullptr;
    pf::Label* lb_dataupdatetime_ = nullptr;
    pf::View* view_point_ = nullptr;
    pf::ImageView* needle_ = nullptr;
    QXPaintLayer* needleLayer_ = nullptr;
    pf::ImageView* leftMeterBackImage_ = nullptr;
    pf::ImageView* rightMeterBackImage_ = nullptr;
};
