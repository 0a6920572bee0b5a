#pragma once
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include "View.h"

namespace pf {
class Label;
class Timer;
} // namespace pf

// A circular dial: a thick arc shaded from the start to the end colour, a ring of ticks
// with number labels at chosen ticks, a triangular needle, and a large number that counts
// up to the value with a caption and a unit badge under it. setValue() counts the number
// from 0 and steps the needle tick by tick from where it stands to the value's tick,
// colouring the ticks up to that tick (and the labels the value passed) in the start colour.
// The arc, ticks and labels are built from the properties at construction.
//
//   auto* gauge = new UIMeterView(pf::bounds(host), host);
//   gauge->setValue(12.5);   // tick 6 of the default scale
class UIMeterView : public pf::View {
    Q_OBJECT
public:
    using Scale = QPair<QString, int>; // label text, tick index

    static constexpr double kArcWidth = 14;
    static constexpr double kTickWidth = 10;
    static constexpr double kStepSeconds = 5.0 / 60.0; // every 5th refresh of a 60 Hz screen
    static constexpr const char* kCaption = "截止5.23 13:00";
    static constexpr const char* kUnit = "剩余电费(万元)";
    static constexpr const char* kNoValue = "--";

    explicit UIMeterView(const QRectF& frame, QWidget* parent = nullptr);

    int scaleCount() const { return scaleCount_; }
    const QList<Scale>& scales() const { return scales_; }
    double startAngle() const { return startAngle_; }
    double endAngle() const { return endAngle_; }
    QColor startColor() const { return startColor_; }
    QColor endColor() const { return endColor_; }
    double duration() const { return duration_; }
    double value() const { return value_; }

    void setValue(double value);
    // No figure is known: the needle walks back to rest and the number reads "--", never a
    // zero that would pass for a figure.
    void setNoValue();
    // The tick a value reaches on the scale (never beyond the last tick).
    int targetTick(double value) const;

    pf::Label* textLabel() const { return textLabel_; }
    pf::Label* tipsLabel() const { return tipsLabel_; }
    pf::Label* unitLabel() const { return unitLabel_; }
    const QList<pf::Label*>& scaleLabels() const { return scaleLabels_; }
    // Whether tick i shows the start colour.
    bool isTickColoured(int i) const { return tickColoured_.value(i); }
    // The needle's tick and angle in degrees (startAngle at rest), and its colour.
    int currentTick() const { return shownTick_; }
    double needleAngle() const { return needleAngle_; }
    QColor needleColor() const { return needleColor_; }
    bool isStepping() const;
    // How long each needle step of the present walk turns.
    double stepSeconds() const { return stepSeconds_; }

    // (w/2 + cos(angle)·radius, h/2 + sin(angle)·radius); the angle in radians.
    QPointF pointWithAngle(double angle, double radius) const;
    // The arc's colour at a point (its gradient runs across the width).
    QColor colorOfPoint(const QPointF& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setup();
    void drawCalibration();
    void valueChanged();
    double perAngle() const { return (endAngle_ - startAngle_) / scaleCount_; }
    double tickAngle(int i) const { return startAngle_ + perAngle() * i; }

    int scaleCount_ = 30;
    QList<Scale> scales_;
    double startAngle_ = -220;
    double endAngle_ = 40;
    QColor startColor_;
    QColor endColor_;
    double duration_ = 2;
    double value_ = 0;

    pf::Label* textLabel_ = nullptr;
    pf::Label* tipsLabel_ = nullptr;
    pf::Label* unitLabel_ = nullptr;
    QList<pf::Label*> scaleLabels_;
    QList<bool> tickColoured_;
    int current_ = 0;
    int target_ = 0;
    int shownTick_ = 0;
    double stepSeconds_ = 0;
    double needleAngle_ = -220;
    QColor needleColor_;
    pf::Timer* stepTimer_ = nullptr;
    pf::Timer* countTimer_ = nullptr;
    qint64 countStartMs_ = 0;
};
