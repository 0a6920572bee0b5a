/*
 * Drives the fee gauge. Each start stores the amount, picks the ring colour and rebuilds the three
 * labels. It then runs two timers side by side: a QXCountUp that feeds the counting figure, and an
 * Animation that advances strokeEnd_ for paintEvent. Each start bumps generation_, so the
 * Animation callbacks of a replaced start do nothing, and only the current start reaches
 * animationDidStop, which sets the final figure. The refresh button only forwards its tag to the
 * delegate.
 */
#include "QXAnimationBrzierPathView.h"
#include <QPainter>
#include <QPen>
#include <QtMath>
#include "Animation.h"
#include "Button.h"
#include "ClockwiseArc.h"
#include "Font.h"
#include "Image.h"
#include "Label.h"
#include "QXCountUp.h"
#include "QXGaugeSkin.h"
#include "ViewFrame.h"

namespace {
const QString kNoFigure = QStringLiteral("-");
constexpr double kLevelGreen = 50;
constexpr double kButtonSide = 26;

QString money(double value) { return QString::asprintf("%0.2f", value); }

// Builds a horizontally centred label in system type but does not add it; rebuildLabels adds all
// three together.
pf::Label* captionLabel(const QRectF& frame, double points, const QString& text, const QColor& color, QWidget* parent,
                        const char* name) {
    auto* label = new pf::Label(frame, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextAlignment(Qt::AlignHCenter);
    label->setFont(pf::systemFont(points));
    label->setTextColor(color);
    label->setText(text);
    return label;
}
} // namespace

QXAnimationBrzierPathView::QXAnimationBrzierPathView(const QRectF& frame, QWidget* parent)
    : pf::View(frame, parent), animationtimer_(new QXCountUp(this)) {
    setObjectName(QStringLiteral("QXAnimationBrzierPathView"));
}

void QXAnimationBrzierPathView::startInit() {
    const double w = pf::width(this);
    auto* button = new pf::Button(QRectF(w / 2 - kButtonSide / 2, 0.15 * w, kButtonSide, kButtonSide), this);
    button->setObjectName(QStringLiteral("btn_refreshfee"));
    pf::setTag(button, kRefreshTag);
    button->setBackgroundImage(pf::Image::named(QLatin1String(kRefreshImage)));
    button->onTouchUpInside(this, [this] { Refreshdata(); });
    pf::addSubview(this, button);
}

void QXAnimationBrzierPathView::Refreshdata() {
    if (auto* d = delegate_.get()) d->onImageTouchUpInside(kRefreshTag);
}

QColor QXAnimationBrzierPathView::ringColorFor(double fee, const QString& feeStr, bool textForm) {
    // Only the V1 form looks at the text. Otherwise the fee alone decides: 50 is green, 0 is
    // yellow and -0.01 is red.
    if (textForm && feeStr == kNoFigure) return QColor(0, 255, 0);
    if (fee >= kLevelGreen) return QColor(0, 255, 0);
    if (fee >= 0) return QColor(255, 255, 0);
    return QColor(255, 0, 0);
}

void QXAnimationBrzierPathView::initAnimation(double fee, const QString& endTime, const QString& message) {
    powerfee_ = fee;
    endtime_ = endTime;
    start(message, false);
}

void QXAnimationBrzierPathView::initAnimationV1(double fee, const QString& feeStr, const QString& endTime,
                                                const QString& message) {
    powerfee_ = fee;
    powerfeeStr_ = feeStr;
    endtime_ = endTime;
    start(message, true);
}

void QXAnimationBrzierPathView::start(const QString& message, bool textForm) {
    ringColor_ = ringColorFor(powerfee_, powerfeeStr_, textForm);
    hasRing_ = true;
    strokeEnd_ = 0;
    rebuildLabels(message);
    drawCircleAnimation();
    update();
}

void QXAnimationBrzierPathView::rebuildLabels(const QString& message) {
    // The labels of an earlier start are removed first, so repeated starts do not stack figures
    // and captions.
    for (pf::Label* old : {lb_showvalue_, lb_message1_, lb_message2_})
        if (old) pf::removeFromSuperview(old);
    const double w = pf::width(this), h = pf::height(this);
    const QColor caption = QXGaugeSkin::captionColor(skin_);
    lb_showvalue_ = captionLabel(QRectF(0, h / 2 - 15, w, 26), 24, QString(), Qt::white, this, "lb_showvalue");
    lb_showvalue_->setFont(pf::boldSystemFont(24));
    const QRectF figure = pf::frame(lb_showvalue_);
    // The captions hang under the figure. For a view of height h, the figure spans h/2 − 15 to h/2
    // + 11. The first caption begins 2 points below that, and the second one figure height (26)
    // further down.
    lb_message1_ = captionLabel(QRectF(0, figure.bottom() + 2, w, 22), 13, endtime_, caption, this, "lb_message1");
    lb_message2_ = captionLabel(QRectF(0, figure.bottom() + 2 + figure.height(), w, 20), 12, message, caption, this,
                                "lb_message2");
    for (pf::Label* label : {lb_showvalue_, lb_message1_, lb_message2_}) pf::addSubview(this, label);
}

void QXAnimationBrzierPathView::drawCircleAnimation() {
    // The Animation callbacks keep this generation and act only while it is still the latest.
    const int generation = ++generation_;
    animationtimer_->start(animationduring_, [this](double share) { changelabelshow(share); });
    pf::Animation::run(
        animationduring_, this,
        [this, generation](double progress) {
            if (generation != generation_) return;
            strokeEnd_ = progress;
            update();
        },
        [this, generation] {
            if (generation == generation_) animationDidStop();
        });
}

void QXAnimationBrzierPathView::changelabelshow(double share) {
    // An amount text of "-" shows "-" for the whole count instead of a figure.
    if (powerfeeStr_ == kNoFigure) {
        lb_showvalue_->setText(kNoFigure);
        return;
    }
    // The figure counts the magnitude: share 0.5 of a fee of −12.5 shows "6.25".
    lb_showvalue_->setText(money(share * qAbs(powerfee_)));
}

QString QXAnimationBrzierPathView::finalFigure() const {
    return powerfeeStr_ == kNoFigure ? kNoFigure : money(qAbs(powerfee_));
}

void QXAnimationBrzierPathView::animationDidStop() {
    // Setting both here makes the ring end full and the figure exact, whatever the last progress
    // step was.
    strokeEnd_ = 1;
    lb_showvalue_->setText(finalFigure());
    animationtimer_->stop();
    update();
}

bool QXAnimationBrzierPathView::isCounting() const { return animationtimer_->isRunning(); }

void QXAnimationBrzierPathView::changeSkin(const QString& skin) {
    skin_ = skin;
    for (pf::Label* label : {lb_message1_, lb_message2_})
        if (label) label->setTextColor(QXGaugeSkin::captionColor(skin_));
}

void QXAnimationBrzierPathView::paintEvent(QPaintEvent* event) {
    pf::View::paintEvent(event);
    // Nothing is drawn before the first start or while the stroke is still at 0.
    if (!hasRing_ || strokeEnd_ <= 0) return;
    const double w = pf::width(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(ringColor_, linewidth_);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The arc is centred at (w/2, w/2) with radius w/2 − linewidth, so the round caps stay inside
    // the top square; it is drawn up to strokeEnd_.
    p.drawPath(pf::ClockwiseArc::drawnIn(QPointF(w / 2, w / 2), w / 2 - linewidth_, kStartDegrees, kEndDegrees,
                                         strokeEnd_));
}
