/*
 * Builds the two-dial gauge and animates it. The constructor lays out the backdrop, labels and a
 * hidden needle carrier, and a transparent paint layer draws the needle picture turned by
 * needleRotation_. startTurn resets the needle, refreshes the texts, eases the needle to the used
 * kWh and starts a 0.1 s tick. On each tick, changelabelshow counts both figures up by the share
 * of kRunMs gone and re-centres them with their units.
 */
#include "QXMeterView.h"
#include <QEasingCurve>
#include <QLoggingCategory>
#include <QPainter>
#include <QtMath>
#include "Animation.h"
#include "Clock.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "QXPaintLayer.h"
#include "Screen.h"
#include "ViewFrame.h"

Q_LOGGING_CATEGORY(lcMeter, "qx.charts.meter")

namespace {

const QColor kGreen(39, 184, 22);
const QColor kDataTimeColour(226, 243, 254);
// The needle's turn time equals kRunMs, so the needle and the counted figures finish together.
constexpr double kTurnSeconds = 1.5;

pf::Label* makeLabel(QWidget* parent, const QRectF& frame, const QFont& font, const QColor& colour,
                     Qt::Alignment alignment, const QString& text) {
    auto* label = new pf::Label(frame, parent);
    label->setFont(font);
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    label->setText(text);
    pf::setBackgroundColor(label, QColor());
    return label;
}

pf::ImageView* makeImage(QWidget* parent, const QRectF& frame, const QString& name) {
    auto* image = new pf::ImageView(frame, parent);
    image->setImage(pf::Image::named(name));
    pf::setBackgroundColor(image, QColor());
    return image;
}

QString figure(double value, double fraction, const char* format) {
    return value == QXMeterView::kNoValue ? QStringLiteral("-") : QString::asprintf(format, fraction * value);
}

} // namespace

QXMeterView::QXMeterView(const QRectF& frame, double fee, double power, const QString& type, const QString& updateTime,
                         const QString& segTime, const QString& skin, QWidget* parent)
    : pf::View(frame, parent), leaveelectricfee(fee), userpower(power), constype(type), dataupdatetime(updateTime),
      powercalcsegtime(segTime), currentSkin(skin) {
    // Created before InitView. Each tick hands changelabelshow this timer so it can stop it once
    // the count is done.
    animationtimer_ = new pf::Timer(this, [this] { changelabelshow(animationtimer_); });
    InitView();
}

QString QXMeterView::titleText() const {
    return constype == QLatin1String("05") ? QStringLiteral("欠费") : QStringLiteral("剩余电费");
}

double QXMeterView::centreXInSuperview() const { return pf::centerX(this); }

void QXMeterView::InitView() {
    const double w = pf::width(this), h = pf::height(this);
    // Small screens raise the left dial to 140 from the top instead of 180, and the update-time
    // line to 15 below it instead of 30.
    const bool small = pf::Screen::isSmall();
    // A null skin name falls back to the blue backdrop. The tag lets ChangeSkin find this view
    // again.
    backdrop_ = makeImage(this, QRectF(0, 0, w, h),
                          currentSkin.isNull() ? QStringLiteral("bluefirst_topback.png")
                                               : currentSkin + QStringLiteral("first_topback.png"));
    pf::setTag(backdrop_, kBackdropTag);

    const QRectF left(15, small ? 140 : 180, 0.45 * w, 0.45 * w);
    leftMeterBackImage_ = makeImage(this, left, QStringLiteral("bg_yongdian.png"));
    auto* icon = makeImage(this, QRectF(0.3 * w - 15, left.y() + 15, 30, 30), QStringLiteral("icon_dian.png"));
    pf::setCenterX(icon, left.center().x());

    // Sized to its text and centred on the left dial. Its unit label starts at the figure's right
    // edge, 30% down and 70% tall.
    lb_leavefee_ = makeLabel(this, QRectF(10, 0.1 * h + 0.12 * w - 20, 0.8 * left.width(), 40), pf::boldSystemFont(22),
                             kGreen, Qt::AlignHCenter, QStringLiteral("0"));
    lb_leavefee_->sizeToFit();
    pf::setCenter(lb_leavefee_, left.center());
    const QRectF fee = pf::frame(lb_leavefee_);
    lb_unitFee_ = makeLabel(this,
                            QRectF(fee.right(), fee.y() + 0.3 * fee.height(), left.width() - fee.width() - fee.x(),
                                   0.7 * fee.height()),
                            pf::systemFont(10), Qt::white, Qt::AlignLeft, QStringLiteral("元"));
    lb_leavefeetitle_ = makeLabel(this, QRectF(0, left.bottom() - 40, left.width(), 30), pf::systemFont(14), Qt::white,
                                  Qt::AlignHCenter, titleText());
    pf::setCenterX(lb_leavefeetitle_, left.center().x());

    rightMeterBackImage_ = makeImage(this, QRectF(0.6 * w, 0.6 * h, 0.35 * w, 0.35 * w), QStringLiteral("bg_dianfei_square"));
    pf::setCenter(rightMeterBackImage_, QPointF(pf::centerX(rightMeterBackImage_), left.center().y()));
    const QRectF right = pf::frame(rightMeterBackImage_);
    // A 6-wide strip centred on the right dial. The needle picture fills its upper half, so the
    // picture's lower end sits about at the dial's centre, where it turns.
    view_point_ = new pf::View(QRectF(right.center().x() - 3, right.y() + 10, 6, right.height() - 10), this);
    pf::setBackgroundColor(view_point_, QColor());
    pf::setCenter(view_point_, right.center());
    needle_ = makeImage(view_point_, QRectF(1, 1, 4, 0.5 * pf::height(view_point_)), QStringLiteral("zhizhen.png"));
    // The carrier only holds the needle's place: the turned picture is painted above the dial.
    pf::setHidden(needle_, true);
    setNeedleRotation(currentangle);

    lb_usepower_ = makeLabel(this, QRectF(right.x(), right.bottom() - 30, right.width(), 40), pf::boldSystemFont(16),
                             kGreen, Qt::AlignHCenter, QStringLiteral("0"));
    lb_usepower_->sizeToFit();
    pf::setCenterX(lb_usepower_, right.center().x());
    const QRectF use = pf::frame(lb_usepower_);
    lb_unitPower_ = makeLabel(this,
                              QRectF(use.right(), use.y() + 0.3 * use.height(), right.right() - use.right(),
                                     0.7 * use.height()),
                              pf::systemFont(10), Qt::white, Qt::AlignLeft, QStringLiteral("度"));
    lb_usepowertimeseg_ = makeLabel(this, QRectF(right.x(), use.bottom(), right.width(), 20), pf::systemFont(10),
                                    Qt::white, Qt::AlignHCenter, powercalcsegtime);
    pf::setCenterX(lb_usepowertimeseg_, right.center().x());
    lb_dataupdatetime_ = makeLabel(this, QRectF(0, left.bottom() + (small ? 15 : 30), w, 20), pf::systemFont(12),
                                   kDataTimeColour, Qt::AlignHCenter, dataupdatetime);
    pf::setCenterX(lb_dataupdatetime_, centreXInSuperview());

    // Created last so Qt stacks it above the dials. It is as large as the view, so the turned
    // needle is never clipped to the carrier.
    needleLayer_ = new QXPaintLayer(QRectF(0, 0, w, h), [this](QPainter& p) { paintNeedle(p); }, this);
}

void QXMeterView::setNeedleRotation(double radians) {
    needleRotation_ = radians;
    if (needleLayer_) needleLayer_->update();
}

void QXMeterView::paintNeedle(QPainter& p) const {
    const QRectF carrier = pf::frame(view_point_);
    // The needle's frame is in the carrier's coordinates, so it is shifted into this view's, which
    // the layer shares. The painter then turns about the carrier's centre.
    const QRectF picture = pf::frame(needle_).translated(carrier.topLeft());
    p.translate(carrier.center());
    p.rotate(qRadiansToDegrees(needleRotation_));
    p.translate(-carrier.center());
    const QPixmap image = needle_->image();
    if (image.isNull())
        p.fillRect(picture, QColor(255, 255, 255, 220));
    else
        p.drawPixmap(picture.toRect(), image);
}

void QXMeterView::startTurn() {
    // Snaps the needle back to the start before the texts are refreshed from the public fields,
    // which may have changed since construction.
    setNeedleRotation(kStartAngle);
    currentangle = 0;
    lb_leavefeetitle_->setText(titleText());
    lb_usepowertimeseg_->setText(powercalcsegtime);
    pf::setCenterX(lb_usepowertimeseg_, pf::centerX(rightMeterBackImage_));
    lb_dataupdatetime_->setText(dataupdatetime);
    pf::setCenterX(lb_dataupdatetime_, centreXInSuperview());
    if (userpower != kNoValue) {
        // Maps kWh to radians over 240 degrees, where 2.0943951 is 120 degrees. For example, 90
        // kWh gives 0.5 × 2.0943951 − 2.0943951 ≈ −1.047, which is −60 degrees.
        const double target = userpower * 2.0943951 / 180 - 2.0943951;
        const QEasingCurve timing(QEasingCurve::InOutSine);
        pf::Animation::run(kTurnSeconds, this, [this, target, timing](double t) {
            // Eases with InOutSine from kStartAngle to the target over kTurnSeconds, repainting
            // the layer each frame.
            setNeedleRotation(kStartAngle + (target - kStartAngle) * timing.valueForProgress(t));
        });
    }
    // Sets the clock origin for the count. The tick is stopped and restarted, so a repeated call
    // begins counting again from here.
    startinterval = double(pf::Clock::current().nowMs());
    animationtimer_->stop();
    animationtimer_->start(kTickSeconds, true);
}

// Works from clock time, not ticks counted: at 750 ms both figures show half their value. Past
// kRunMs they show full values and the given timer, if any, stops.
void QXMeterView::changelabelshow(pf::Timer* timer) {
    const double elapsed = double(pf::Clock::current().nowMs()) - startinterval;
    endinterval = elapsed;
    if (elapsed <= kRunMs) {
        showFigures(elapsed / kRunMs);
    } else {
        showFigures(1);
        if (timer) timer->stop();
    }
}

void QXMeterView::showFigures(double fraction) {
    lb_leavefee_->setText(figure(leaveelectricfee, fraction, "%0.2f"));
    lb_usepower_->setText(figure(userpower, fraction, "%0.2f"));
    layoutFigures(0.2);
}

// unitYShare places each unit label down its figure's height: at 0.2 it starts 20% down and is 80%
// tall. The kWh figure only re-centres across.
void QXMeterView::layoutFigures(double unitYShare) {
    const QRectF left = pf::frame(leftMeterBackImage_), right = pf::frame(rightMeterBackImage_);
    lb_leavefee_->sizeToFit();
    pf::setCenter(lb_leavefee_, left.center());
    const QRectF fee = pf::frame(lb_leavefee_);
    pf::setFrame(lb_unitFee_, QRectF(fee.right(), fee.y() + unitYShare * fee.height(),
                                     left.width() - fee.width() - fee.x(), (1 - unitYShare) * fee.height()));
    lb_usepower_->sizeToFit();
    pf::setCenterX(lb_usepower_, right.center().x());
    const QRectF use = pf::frame(lb_usepower_);
    pf::setFrame(lb_unitPower_, QRectF(use.right(), use.y() + unitYShare * use.height(), right.right() - use.right(),
                                       (1 - unitYShare) * use.height()));
}

// Records and logs the time gone. Within kRunMs it shows the figures at that share with %f's six
// decimals; otherwise it leaves them. Either way it stops the tick.
void QXMeterView::animationDidStop(bool) {
    const double elapsed = double(pf::Clock::current().nowMs()) - startinterval;
    endinterval = elapsed;
    qCDebug(lcMeter, "endinterval:%f", endinterval);
    if (elapsed <= kRunMs) {
        const double fraction = elapsed / kRunMs;
        lb_leavefee_->setText(figure(leaveelectricfee, fraction, "%f"));
        lb_usepower_->setText(figure(userpower, fraction, "%f"));
        layoutFigures(0.2);
    }
    animationtimer_->stop();
}

// Finds the backdrop by its tag and swaps in currentSkin's picture, using the skin name as it
// stands.
void QXMeterView::ChangeSkin() {
    if (auto* backdrop = qobject_cast<pf::ImageView*>(pf::viewWithTag(this, kBackdropTag)))
        backdrop->setImage(pf::Image::named(currentSkin + QStringLiteral("first_topback.png")));
}
