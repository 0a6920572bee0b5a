#include "UIMeterView.h"
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include "Animation.h"
#include "Clock.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "Overflow.h"
#include "ViewFrame.h"

namespace {
const QColor kTickGrey = QColor::fromRgbF(0.6, 0.6, 0.6);

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// The label's text in bold type of `points`, shrunk until it fits the label's width.
void fitText(pf::Label* label, const QString& text, double points) {
    label->setFont(pf::fittingSystemFont(text, pf::width(label), points, 6, true));
    label->setText(text);
}

pf::Label* makeLabel(QWidget* parent, const QRectF& frame, const QString& text, const QColor& color) {
    auto* label = new pf::Label(frame, parent);
    fitText(label, text, 13);
    label->setTextColor(color);
    label->setTextAlignment(Qt::AlignHCenter);
    return label;
}
} // namespace

UIMeterView::UIMeterView(const QRectF& frame, QWidget* parent)
    : pf::View(frame, parent), startColor_(239, 122, 107), endColor_(75, 152, 119) {
    setup();
}

void UIMeterView::setup() {
    scales_ = {{"0", 0}, {"10", 5}, {"50", 15}, {"100", 24}, {"150", 29}};
    needleAngle_ = startAngle_;
    needleColor_ = startColor_;
    tickColoured_ = QList<bool>(scaleCount_, false);
    stepTimer_ = new pf::Timer(this, [this] { valueChanged(); });
    countTimer_ = new pf::Timer(this);
    drawCalibration();

    const double w = pf::width(this), h = pf::height(this);
    const QSizeF numberSize(w * 120 / 285, h * 50 / 285);
    const QRectF number(w / 2 - numberSize.width() / 2, h / 2 - 10 - numberSize.height() / 2, numberSize.width(),
                        numberSize.height());
    textLabel_ = makeLabel(this, number, QStringLiteral("0"), startColor_);
    textLabel_->setObjectName(QStringLiteral("meterNumber"));
    fitText(textLabel_, QStringLiteral("0"), 40);
    tipsLabel_ = makeLabel(this, number.translated(0, number.height()), QString::fromUtf8(kCaption), kTickGrey);
    tipsLabel_->setObjectName(QStringLiteral("meterCaption"));
    const double u = w * 105 / 285;
    unitLabel_ = makeLabel(this, QRectF(number.x() + (number.width() - u) / 2, number.y() + 2 * number.height(), u, h * 26 / 285),
                           QString::fromUtf8(kUnit), Qt::white);
    unitLabel_->setObjectName(QStringLiteral("meterUnit"));
    pf::Layer::of(unitLabel_)->setBackgroundColor(startColor_);
    pf::Layer::of(unitLabel_)->setCornerRadius(10);
    pf::Layer::of(unitLabel_)->setMasksToBounds(true);
}

void UIMeterView::drawCalibration() {
    const double w = pf::width(this);
    for (const Scale& s : scales_) {
        const QPointF p = pointWithAngle(qDegreesToRadians(tickAngle(s.second)), 0.4 * w + 25);
        auto* label = new pf::Label(QRectF(p.x() - 10, p.y(), 30, 16), this);
        label->setText(s.first);
        label->setFont(pf::systemFont(13));
        label->setTextColor(endColor_);
        label->sizeToFit();
        scaleLabels_.append(label);
    }
}

QPointF UIMeterView::pointWithAngle(double angle, double radius) const {
    const float a = float(angle), r = float(radius);
    return QPointF(float(pf::width(this) / 2) + std::cos(a) * r, float(pf::height(this) / 2) + std::sin(a) * r);
}

QColor UIMeterView::colorOfPoint(const QPointF& point) const {
    const double w = pf::width(this);
    const double t = w > 0 ? qBound(0.0, (point.x() / w - 0.3) / 0.4, 1.0) : 0.0;
    return mix(startColor_, endColor_, t);
}

// Walks the labelled ticks: a value lies in the band between two labels, mapped linearly
// onto the ticks between them. Beyond the last label it stays on the last tick; a band with
// more ticks than units still moves at least one unit per tick.
int UIMeterView::targetTick(double v) const {
    int target = 0;
    for (int k = 0; k < scales_.size(); ++k) {
        const double n = scales_[k].first.toDouble();
        if (v > n) {
            target = scaleCount_ - 1;
            continue;
        }
        if (k >= 1) {
            const double n0 = scales_[k - 1].first.toDouble();
            const int ticks = scales_[k].second - scales_[k - 1].second;
            const qint64 q = ticks > 0 ? qMax<qint64>(1, qint64(n - n0) / ticks) : 1;
            target = scales_[k - 1].second + int((v - n0) / q);
        }
        break;
    }
    return qBound(0, target, scaleCount_ - 1);
}

void UIMeterView::setValue(double v) {
    value_ = v;
    target_ = targetTick(v);
    for (int k = 0; k < scales_.size() && k < scaleLabels_.size(); ++k) {
        const bool passed = v > scales_[k].first.toDouble();
        scaleLabels_[k]->setTextColor(passed ? startColor_ : endColor_);
    }

    // The number counts from 0 over the needle's time plus 0.2 s.
    countStartMs_ = pf::Clock::current().nowMs();
    const double countMs = (duration_ + 0.2) * 1000.0;
    fitText(textLabel_, QStringLiteral("0.0"), 40);
    countTimer_->setCallback([this, v, countMs] {
        const double share = qMin(1.0, double(pf::Clock::current().nowMs() - countStartMs_) / countMs);
        fitText(textLabel_, QString::number(v * share, 'f', 1), 40);
        if (share >= 1.0) countTimer_->stop();
    });
    countTimer_->start(0.1, true);

    // Each step's turn takes the time budget shared by the steps of the walk (a walk of no
    // steps, a target of 0, gets the whole budget rather than an endless one).
    stepSeconds_ = duration_ / qMax(1, qAbs(target_ - current_)) + 0.1;
    stepTimer_->stop();
    stepTimer_->start(kStepSeconds, true);
}

void UIMeterView::setNoValue() {
    setValue(0);
    countTimer_->stop();
    fitText(textLabel_, QString::fromUtf8(kNoValue), 40);
}

bool UIMeterView::isStepping() const { return stepTimer_->isActive(); }

// One needle step: to the current tick, ticks up to it coloured (so moving back uncolours),
// then on towards the target; the step that reaches the target stops the timer.
void UIMeterView::valueChanged() {
    const int c = current_;
    shownTick_ = c;
    const double angle = tickAngle(c);
    const QColor colour = colorOfPoint(pointWithAngle(qDegreesToRadians(angle), 0.3 * pf::width(this)));
    const double from = needleAngle_;
    needleColor_ = colour;
    textLabel_->setTextColor(colour);
    pf::Animation::run(stepSeconds_, this, [this, from, angle](double t) {
        needleAngle_ = from + (angle - from) * t;
        update();
    });
    for (int i = 0; i < scaleCount_; ++i) tickColoured_[i] = i <= c;
    update();
    if (c == target_) stepTimer_->stop();
    else current_ += c < target_ ? 1 : -1;
}

void UIMeterView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.translate(pf::paintOrigin(this)); // the scale labels may reach beyond the frame
    p.setRenderHint(QPainter::Antialiasing);
    const double w = pf::width(this);
    const QPointF centre(w / 2, pf::height(this) / 2);

    // Qt's angles run counter-clockwise; ours clockwise as on screen.
    auto arc = [&](double radius, double fromDeg, double spanDeg, const QPen& pen) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), int(-fromDeg * 16),
                  int(-spanDeg * 16));
    };
    QLinearGradient gradient(0.3 * w, 0, 0.7 * w, 0);
    gradient.setColorAt(0, startColor_);
    gradient.setColorAt(1, endColor_);
    arc(0.3 * w, startAngle_, endAngle_ - startAngle_, QPen(QBrush(gradient), kArcWidth, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < scaleCount_; ++i)
        arc(0.4 * w, tickAngle(i), perAngle() / 30 + 0.5, QPen(tickColoured_[i] ? startColor_ : kTickGrey, kTickWidth, Qt::SolidLine, Qt::FlatCap));

    const double L = 0.4 * w - kTickWidth - 2;
    p.translate(centre);
    p.rotate(needleAngle_ + 90);
    QPainterPath needle;
    needle.moveTo(0, -L);
    needle.lineTo(-4, -L + 10);
    needle.lineTo(4, -L + 10);
    needle.closeSubpath();
    p.setPen(QPen(needleColor_, 3));
    p.setBrush(needleColor_);
    p.drawPath(needle);
}
