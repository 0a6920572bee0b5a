#pragma once
#include <QString>
#include "View.h"

namespace pf {
class Label;
}
class QXCountUp;
class QXTimePointer;

// The home page's month-use gauge: an open arc shaded green, yellow, red with the tier
// ticks "180" and "280", a white needle that turns from the arc's start to the month's
// use (linear within each tier) over `animationduring` seconds while the figure under
// the hub counts up in whole kWh, and a caption naming the period ("%@用电量(度)").
// Mode "05" shows "-" and leaves the needle. With animations off a turn shows its final
// state at once.
//
//   gauge->setStartAngle(-210); gauge->setEndAngle(30); ...; gauge->InitView();
//   gauge->startInit();
//   gauge->turnCirCleV1(230, "230.000000", "01", "04.25-05.25");
class QXChangeColorBrzierPathView : public pf::View {
    Q_OBJECT
public:
    static constexpr double kNoValue = -999999999.99;
    static constexpr double kStartRotation = -120; // the needle on the arc's start (-210 degrees)

    explicit QXChangeColorBrzierPathView(const QRectF& frame, QWidget* parent = nullptr);

    double startAngle() const { return startAngle_; }
    void setStartAngle(double degrees) { startAngle_ = degrees; }
    double endAngle() const { return endAngle_; }
    void setEndAngle(double degrees) { endAngle_ = degrees; }
    double linewidth() const { return linewidth_; }
    void setLinewidth(double width) { linewidth_ = width; }
    double usepower() const { return usepower_; }
    void setUsepower(double use) { usepower_ = use; }
    double animationduring() const { return animationduring_; }
    void setAnimationduring(double seconds) { animationduring_ = seconds; }
    QString powerStr() const { return powerStr_; }
    QString paymodel() const { return paymodel_; }
    void setPaymodel(const QString& mode) { paymodel_ = mode; }
    QString endtime() const { return endtime_; }

    // Builds ticks, needle and labels from the properties set so far; once.
    void InitView();
    // The needle back to the start; "-" as figure and caption.
    void startInit();
    void turnCirCle(double use, const QString& mode, const QString& period);
    void turnCirCleV1(double use, const QString& useText, const QString& mode, const QString& period);
    // The caption's and the hub ring's colours for the skin ("green", else blue).
    void changeSkin(const QString& skin);

    // Degrees along the arc from its start for a use in kWh (fixed tiers 180 and 280).
    static double needleAngleFor(double use);

    // What the gauge shows.
    double needleRotation() const;
    bool isCounting() const;
    pf::Label* figureLabel() const { return lb_changeNumber_; }
    pf::Label* captionLabel() const { return lb_powertext_; }
    QColor hubRingColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void addTicks();
    void changelabelshow(double share);
    void animationDidStop();
    void setNeedle(double rotation);
    QString periodCaption() const;
    void showCaption(const QString& text);
    static constexpr double kCaptionPoints = 10;
    static constexpr double kSmallestCaptionPoints = 6;

    double startAngle_ = 0, endAngle_ = 0, linewidth_ = 1, usepower_ = kNoValue, animationduring_ = 0;
    QString powerStr_, paymodel_, endtime_, skin_;
    bool built_ = false;
    int generation_ = 0;
    QXTimePointer* pointerBackView_ = nullptr;
    pf::Label* lb_changeNumber_ = nullptr;
    pf::Label* lb_powertext_ = nullptr;
    QXCountUp* animationtimer_;
};
