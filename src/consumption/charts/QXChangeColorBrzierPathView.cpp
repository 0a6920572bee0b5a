/*
 * Drives the month-use gauge. InitView builds the ticks, the needle view and the two labels once.
 * paintEvent shades the arc band and draws the hub. A turn animates the needle rotation to
 * kStartRotation plus needleAngleFor(use) while a QXCountUp counts the figure. Each turn bumps
 * generation_, so an older turn's animation neither moves the needle nor finishes.
 */
#include "QXChangeColorBrzierPathView.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include "Animation.h"
#include "ClockwiseArc.h"
#include "Font.h"
#include "Label.h"
#include "QXBrzierPathLine.h"
#include "QXCountUp.h"
#include "QXGaugeSkin.h"
#include "QXTimePointer.h"
#include "ViewFrame.h"

namespace {
const QString kNoFigure = QStringLiteral("-");
const QString kNoFigureMode = QStringLiteral("05");
constexpr double kTier1 = 180, kTier2 = 280, kTopUse = 100280;
constexpr double kTickWidth = 100, kTickHeight = 40;

QString wholeKwh(double v) { return QString::asprintf("%0.0f", v); }
} // namespace

QXChangeColorBrzierPathView::QXChangeColorBrzierPathView(const QRectF& frame, QWidget* parent)
    : pf::View(frame, parent), animationtimer_(new QXCountUp(this)) {
    setObjectName(QStringLiteral("QXChangeColorBrzierPathView"));
}

double QXChangeColorBrzierPathView::needleAngleFor(double use) {
    // Piecewise linear: 180 kWh gives 90 degrees, and 230 kWh gives (230 − 180)/100 · 75 + 90 =
    // 127.5. Above 280, at most 10 degrees are added to 170, and 100280 kWh or more gives 179.9.
    if (use <= 0) return 0;
    if (use <= kTier1) return use / kTier1 * 90;
    if (use <= kTier2) return (use - kTier1) / (kTier2 - kTier1) * 75 + 90;
    if (use < kTopUse) return (use - kTier2) / kTopUse * 10 + 170;
    return 179.9;
}

void QXChangeColorBrzierPathView::InitView() {
    // A second call returns at once, so nothing is built twice, and later property changes do not
    // rebuild the parts.
    if (built_) return;
    built_ = true;
    const double w = pf::width(this), l = w / 2, lw = linewidth_;
    addTicks();

    pointerBackView_ = new QXTimePointer(QRectF(0, 0, w, w), this);
    pointerBackView_->setObjectName(QStringLiteral("pointerBackView"));
    // The needle is 1.5 line widths thick and three quarters of the arc radius long.
    pointerBackView_->setNeedleSize(QSizeF(1.5 * lw, 0.75 * (l - lw)));
    pointerBackView_->setRotation(kStartRotation);
    pf::addSubview(this, pointerBackView_);

    lb_changeNumber_ = new pf::Label(QRectF(0, 1.1339746 * l, w, 26), this);
    lb_changeNumber_->setObjectName(QStringLiteral("lb_changeNumber"));
    // This overrides the first y, centring the figure 0.75 w down, under the hub.
    pf::setCenterY(lb_changeNumber_, 1.5 * l);
    lb_changeNumber_->setTextColor(Qt::white);
    lb_changeNumber_->setTextAlignment(Qt::AlignHCenter);
    lb_changeNumber_->setFont(pf::boldSystemFont(25));
    // While the use is still kNoValue, the figure reads "-".
    lb_changeNumber_->setText(usepower_ == kNoValue ? kNoFigure : QString::asprintf("%0.2f", usepower_));
    pf::addSubview(this, lb_changeNumber_);

    const QRectF figure = pf::frame(lb_changeNumber_);
    lb_powertext_ = new pf::Label(QRectF(0, figure.bottom(), w, 22), this);
    lb_powertext_->setObjectName(QStringLiteral("lb_powertext"));
    lb_powertext_->setTextColor(QXGaugeSkin::captionColor(skin_));
    lb_powertext_->setTextAlignment(Qt::AlignHCenter);
    lb_powertext_->setFont(pf::systemFont(kCaptionPoints));
    // Modes "01" and "02" caption the period, and "03" and "06" show "-" in both labels. Any other
    // mode leaves the caption without text.
    if (paymodel_ == QLatin1String("01") || paymodel_ == QLatin1String("02")) {
        showCaption(periodCaption());
    } else if (paymodel_ == QLatin1String("03") || paymodel_ == QLatin1String("06")) {
        lb_changeNumber_->setText(kNoFigure);
        showCaption(kNoFigure);
    }
    pf::addSubview(this, lb_powertext_);
}

void QXChangeColorBrzierPathView::addTicks() {
    const double l = pf::width(this) / 2, lw = linewidth_, r = l - lw;
    // "180" at -120 degrees of the arc's centre line, "280" ending at -45 degrees.
    auto* low = new QXBrzierPathLine(55, 0, 8, QStringLiteral("180"),
                                     QRectF(l - 0.5 * r, l - 0.8660254 * r, kTickWidth, kTickHeight), lw, this);
    auto* high = new QXBrzierPathLine(60, 1, 6, QStringLiteral("280"),
                                      QRectF(l + 0.70710677 * r - kTickWidth, l - 0.70710677 * r, kTickWidth, kTickHeight),
                                      lw, this);
    pf::addSubview(this, low);
    pf::addSubview(this, high);
}

// The caption keeps its frame: a long period takes a smaller type rather than losing its unit.
void QXChangeColorBrzierPathView::showCaption(const QString& text) {
    lb_powertext_->setFont(pf::fittingSystemFont(text, pf::width(lb_powertext_), kCaptionPoints, kSmallestCaptionPoints));
    lb_powertext_->setText(text);
}

QString QXChangeColorBrzierPathView::periodCaption() const { return QStringLiteral("%1用电量(度)").arg(endtime_); }

void QXChangeColorBrzierPathView::startInit() {
    setNeedle(kStartRotation);
    // Before InitView the labels are null and skipped, and setNeedle likewise skips a missing
    // needle.
    if (lb_changeNumber_) lb_changeNumber_->setText(kNoFigure);
    if (lb_powertext_) {
        showCaption(kNoFigure);
        lb_powertext_->setTextColor(QXGaugeSkin::captionColor(skin_));
    }
}

void QXChangeColorBrzierPathView::turnCirCleV1(double use, const QString& useText, const QString& mode,
                                               const QString& period) {
    powerStr_ = useText;
    turnCirCle(use, mode, period);
}

void QXChangeColorBrzierPathView::turnCirCle(double use, const QString& mode, const QString& period) {
    paymodel_ = mode;
    endtime_ = period;
    // Before InitView, only the mode and period are kept; the use is not stored and nothing turns.
    if (!lb_changeNumber_) return;
    // Mode "05" leaves the needle and the stored use as they were.
    if (paymodel_ == kNoFigureMode) {
        lb_changeNumber_->setText(kNoFigure);
        showCaption(kNoFigure);
        return;
    }
    showCaption(periodCaption());
    // Every turn starts from the arc's start: a use of 230 turns the needle from −120 to 7.5.
    setNeedle(kStartRotation);
    usepower_ = use;
    const double target = needleAngleFor(use) + kStartRotation;
    // A use of 0 or less keeps the needle at the start, while the count still runs.
    const bool turns = use > 0;
    const int generation = ++generation_;
    animationtimer_->start(animationduring_, [this](double share) { changelabelshow(share); });
    pf::Animation::run(
        animationduring_, this,
        [this, generation, turns, target](double progress) {
            if (generation == generation_ && turns) setNeedle(kStartRotation + (target - kStartRotation) * progress);
        },
        [this, generation] {
            if (generation == generation_) animationDidStop();
        });
}

void QXChangeColorBrzierPathView::changelabelshow(double share) {
    // Whole kWh: share 0.5 of 230 shows "115".
    lb_changeNumber_->setText(powerStr_ == kNoFigure ? kNoFigure : wholeKwh(share * usepower_));
}

void QXChangeColorBrzierPathView::animationDidStop() {
    // The needle keeps whatever rotation the last progress step gave it.
    lb_changeNumber_->setText(powerStr_ == kNoFigure ? kNoFigure : wholeKwh(usepower_));
    animationtimer_->stop();
}

void QXChangeColorBrzierPathView::setNeedle(double rotation) {
    if (pointerBackView_) pointerBackView_->setRotation(rotation);
}

double QXChangeColorBrzierPathView::needleRotation() const {
    return pointerBackView_ ? pointerBackView_->rotation() : kStartRotation;
}

bool QXChangeColorBrzierPathView::isCounting() const { return animationtimer_->isRunning(); }

QColor QXChangeColorBrzierPathView::hubRingColor() const { return QXGaugeSkin::hubRingColor(skin_); }

void QXChangeColorBrzierPathView::changeSkin(const QString& skin) {
    skin_ = skin;
    if (lb_powertext_) lb_powertext_->setTextColor(QXGaugeSkin::captionColor(skin_));
    update();
}

void QXChangeColorBrzierPathView::paintEvent(QPaintEvent*) {
    if (!built_) return;
    const double w = pf::width(this), l = w / 2, lw = linewidth_;
    const QPointF centre(l, l);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // The arc's band masks two gradients: green to yellow upwards on the left half,
    // yellow to red downwards on the right half.
    QPainterPathStroker stroker;
    stroker.setWidth(lw);
    stroker.setCapStyle(Qt::RoundCap);
    // The band is the outline of the arc's stroke, so the gradients show only within the line
    // width, with rounded ends.
    const QPainterPath band = stroker.createStroke(pf::ClockwiseArc::path(centre, l - lw, startAngle_, endAngle_));
    // The left gradient runs from bottom to top: green up to halfway, then yellow from 90%. The
    // right one runs from top to bottom: yellow to 10%, then red from 50%.
    QLinearGradient left(QPointF(l / 2, w), QPointF(l / 2, 0));
    left.setColorAt(0.5, QColor(0, 255, 0));
    left.setColorAt(0.9, QColor(255, 255, 0));
    QLinearGradient right(QPointF(l + l / 2, 0), QPointF(l + l / 2, w));
    right.setColorAt(0.1, QColor(255, 255, 0));
    right.setColorAt(0.5, QColor(255, 0, 0));
    // Saving and restoring limits the clip to the band, so the hub is drawn unclipped.
    p.save();
    p.setClipPath(band);
    p.fillRect(QRectF(0, 0, l, w), left);
    p.fillRect(QRectF(l, 0, l, w), right);
    p.restore();

    // The hub and its ring.
    p.setPen(QPen(hubRingColor(), lw));
    p.setBrush(Qt::NoBrush);
    // A ring of radius 2 lw in the skin's colour surrounds a filled white dot of radius lw.
    p.drawEllipse(centre, 2 * lw, 2 * lw);
    p.setPen(QPen(Qt::white, lw));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, lw, lw);
}
