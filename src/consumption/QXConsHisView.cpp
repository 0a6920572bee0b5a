/*
 * Builds one customer's usage history panel: an info area with the month figure, the comparison
 * percentage, leaves and a score dial; a curve area holding a line chart; and a tappable header
 * built on request. setCurrentCons clears everything through initView, then ReLoadConsData reads
 * the month records, charts them and shows the first one with ShowRead. currentData_ holds the
 * records the chart shows, and a touched month value maps its button tag back into that list to
 * show another month. Header taps go to the delegate by tag.
 */
#include "QXConsHisView.h"
#include <cmath>
#include "Button.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "QXConsReadHisDAONew.h"
#include "QXLineChartView.h"
#include "QXMonthColumns.h"
#include "Clock.h"
#include "Screen.h"
#include "TapGestureRecognizer.h"
#include "ViewFrame.h"

namespace {

const QColor kGreen(39, 184, 22);
const QColor kGrey(0x88, 0x88, 0x88);
const QColor kLightGrey(0xBB, 0xBB, 0xBB);
const QColor kOrange(255, 102, 0);
const QColor kTeal(4, 152, 136);

// Every label gets the system font at the given size and QColor() as its background; callers
// change the font afterwards where needed, as lbOrder_ does.
pf::Label* makeLabel(QWidget* parent, const char* name, const QRectF& frame, double points, const QColor& colour,
                     Qt::Alignment alignment, const QString& text = QString()) {
    auto* label = new pf::Label(frame, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(pf::systemFont(points));
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    label->setText(text);
    pf::setBackgroundColor(label, QColor());
    return label;
}

pf::ImageView* makeImage(QWidget* parent, const QRectF& frame, const QString& name) {
    auto* image = new pf::ImageView(frame, parent);
    image->setImage(pf::Image::named(name));
    return image;
}

// Yuan texts to fen, so that the month's fees add up exactly; missing or non-numeric is 0.
qint64 fen(const QString& yuan) { return std::llround(yuan.toDouble() * 100); }

int plusYFor(double screenHeight) {
    // A taller screen gets more vertical spacing: a height of 568 gives 30, 480 or less gives 0,
    // and 675 or more gives 60.
    if (screenHeight >= 675) return 60;
    if (screenHeight > 480) return 30;
    return 0;
}

} // namespace

QXConsHisView::QXConsHisView(const QRectF& frame, QWidget* parent) : pf::View(frame, parent) {
    setObjectName(QStringLiteral("vHis"));
    // Set before the areas are built, because every vertical position in them scales with it.
    plusY_ = plusYFor(pf::Screen::height());
    createInfoView();
    createCureView();
}

void QXConsHisView::createInfoView() {
    // Each y is a fixed offset plus a share of q, so with q at 60 the info area is 190 high and
    // with q at 0 it is 130.
    const double q = plusY_, w = pf::Screen::width();
    auto* area = new pf::View(QRectF(0, 0, w, q + 130), this);
    area->setObjectName(QStringLiteral("infoView"));
    pf::setBackgroundColor(area, Qt::white);
    lbValueDate_ = makeLabel(area, "lbValueDate", QRectF(12, 0.1 * q + 13, w / 2 - 12, 17), 15, Qt::black, Qt::AlignLeft);
    lbValue_ = makeLabel(area, "lbValue", QRectF(12, 0.2 * q + 43, w / 2 - 12, 32), 30, kGreen, Qt::AlignHCenter);
    // Placed at the right edge of lbValue_; ShowRead moves it again once the value has been
    // resized.
    lbOrder_ = makeLabel(area, "lbOrder", QRectF(pf::frame(lbValue_).right(), pf::y(lbValue_) + 13, 40, 17), 17, kGreen,
                         Qt::AlignLeft, QStringLiteral("-"));
    // Replaces the system font set by makeLabel with a default QFont.
    lbOrder_->setFont(QFont());
    makeLabel(area, "lbCompare", QRectF(12, 0.4 * q + 88, 180, 17), 9, kGrey, Qt::AlignLeft,
              QStringLiteral("当月你比            的用户更节约用电"));
    // Sits over the blank gap in the lbCompare sentence, so the percentage reads inside it.
    lbPercent_ = makeLabel(area, "lbPercent", QRectF(43, 0.4 * q + 85, 45, 17), 15, kOrange, Qt::AlignHCenter);
    makeLabel(area, "lbSaving", QRectF(12, 0.6 * q + 110, 180, 17), 12, kGrey, Qt::AlignLeft, QStringLiteral("节能指数"));
    starInfoView_ = new pf::View(QRectF(64, 0.6 * q + 112, 13, 14), area);
    starInfoView_->setObjectName(QStringLiteral("starInfoView"));
    auto* divider = new pf::View(QRectF(w / 2, 0.1 * q + 8, 1, 0.8 * q + 114), area);
    pf::setBackgroundColor(divider, kLightGrey);

    pf::Label* gradeCaption = makeLabel(area, "lbGradeCaption", QRectF(200, 0.1 * q + 15, 80, 17), 12, kGrey,
                                        Qt::AlignRight, QStringLiteral("用电经济指数:"));
    // The grade caption and the dial are centred at three quarters of the width, in the right
    // half.
    pf::setCenterX(gradeCaption, 0.75 * w);
    lbGrade_ = makeLabel(area, "lbGrade", QRectF(pf::frame(gradeCaption).right(), 0.1 * q + 15, 22, 17), 20, kGreen,
                         Qt::AlignLeft);
    pf::setCenterY(lbGrade_, pf::centerY(gradeCaption));
    auto* dial = new pf::View(QRectF(210, 0.3 * q + 38, 80, 80), area);
    dial->setObjectName(QStringLiteral("scoreDial"));
    pf::setCenterX(dial, 0.75 * w);
    // Three stacked dial images; as later children, zp_1 draws over zp_2, which draws over zp_3.
    for (int k : {3, 2, 1}) makeImage(dial, QRectF(0, 0, 80, 80), QString::asprintf("zp_%d.png", k));
    lbScroe_ = makeLabel(dial, "lbScroe", QRectF(0, 30, 80, 20), 20, kGreen, Qt::AlignHCenter);
    makeLabel(dial, "lbScoreUnit", QRectF(55, 40, 10, 20), 9, kGreen, Qt::AlignHCenter, QStringLiteral("分"));
}

void QXConsHisView::createCureView() {
    const double q = plusY_, w = pf::Screen::width();
    const double areaWidth = 320;
    // With q up to 30 the curve area starts right below the info area (q + 130); with q at 60 it
    // starts at 220, 30 below the 190-high info area. Its height shrinks as q grows (289 - q).
    auto* area = new pf::View(QRectF((w - areaWidth) / 2, q <= 30 ? q + 130 : 2 * q + 100, areaWidth, 289 - q), this);
    area->setObjectName(QStringLiteral("cureView"));
    makeLabel(area, "lbCurveTitle", QRectF(12, 13, 180, 17), 15, Qt::black, Qt::AlignLeft, QStringLiteral("用电量曲线"));
    makeImage(area, QRectF(12, 0.2 * q + 43, areaWidth - 24, 0.6 * q + 135), QStringLiteral("zoushitu.png"));
    // The dock is 25 taller than the background image beneath it and holds the chart that
    // showLineChart replaces.
    lineChartDockView_ = new pf::View(QRectF(12, 0.2 * q + 43, areaWidth - 24, 0.6 * q + 160), area);
    lineChartDockView_->setObjectName(QStringLiteral("lineChartDockView"));
    pf::setBackgroundColor(lineChartDockView_, QColor());
}

void QXConsHisView::createUserHeader() {
    // lbConsInfo_ doubles as the built-once marker, so repeated calls add no second header.
    if (lbConsInfo_) return;
    const double w = pf::Screen::width();
    auto* bar = new pf::View(QRectF(0, 0, w, 50), this);
    bar->setObjectName(QStringLiteral("userHeader"));
    pf::setBackgroundColor(bar, kTeal);
    pf::ImageView* avatar = makeImage(bar, QRectF(12, 5, 40, 40), QStringLiteral("users.png"));
    avatar->setObjectName(QStringLiteral("imgUser"));
    pf::Layer::of(avatar)->setCornerRadius(20);
    pf::Layer::of(avatar)->setMasksToBounds(true);
    pf::Layer::of(avatar)->setBorderWidth(1);
    pf::Layer::of(avatar)->setBorderColor(QColor(0, 0, 0, 0));
    lbConsInfo_ = makeLabel(bar, "lbConsInfo", QRectF(64, 0, 201, 50), 18, Qt::white, Qt::AlignLeft);
    lbConsInfo_->setShadowColor(kGrey);
    lbConsInfo_->setShadowOffset(QPointF(0, 1));
    lbConsInfo_->setTextFormat(Qt::PlainText);
    lbConsInfo_->setWordWrap(false);
    auto* arrow = new pf::Button(QRectF(274, 5, 40, 40), bar);
    arrow->setObjectName(QStringLiteral("btnArrow"));
    arrow->setImage(pf::Image::named(QStringLiteral("jiantou.png")));
    // Avatar, name label and arrow all carry kHeaderTag, so any of them reports the same tap.
    for (QWidget* v : {static_cast<QWidget*>(avatar), static_cast<QWidget*>(lbConsInfo_), static_cast<QWidget*>(arrow)}) {
        pf::setTag(v, kHeaderTag);
        pf::setUserInteractionEnabled(v, true);
    }
    new pf::TapGestureRecognizer(avatar, [this](pf::GestureRecognizer*) { report(kHeaderTag); });
    new pf::TapGestureRecognizer(lbConsInfo_, [this](pf::GestureRecognizer*) { report(kHeaderTag); });
    arrow->onTouchUpInside(this, [this] { report(kHeaderTag); });
}

void QXConsHisView::report(int tag) {
    // With no delegate the tap is ignored.
    if (auto* d = delegate_.get()) d->onImageTouchUpInside(tag);
}

void QXConsHisView::initView() {
    // The percentage shows "0%" while the other labels go blank.
    lbPercent_->setText(QStringLiteral("0%"));
    for (pf::Label* label : {lbScroe_, lbGrade_, lbValue_, lbOrder_, lbValueDate_}) label->setText(QString());
    if (lbConsInfo_) lbConsInfo_->setText(QString());
    // The chart view is deleted and its pointer cleared, and CreateLeaf(0) removes every leaf.
    if (lineChartView_) delete lineChartView_;
    lineChartView_ = nullptr;
    currentData_.clear();
    currRead_.reset();
    CreateLeaf(0);
}

void QXConsHisView::setCurrentCons(const std::optional<QXUserConsRela>& cons) {
    // The customer is stored before initView runs; an empty optional leaves the panel cleared.
    currCons_ = cons;
    initView();
    if (!cons) return;
    // The header text "[number]name" is set only when the header exists and the customer number is
    // not empty.
    if (lbConsInfo_ && !cons->CONSNO().isEmpty())
        lbConsInfo_->setText(QStringLiteral("[%1]%2").arg(cons->CONSNO(), cons->CONSNAME()));
    ReLoadConsData();
}

void QXConsHisView::ReLoadConsData() {
    if (!currCons_ || currCons_->CONSNO().isEmpty()) return;
    QXConsReadHisDAONew dao;
    const QList<QXHisMeterRead> months = dao.resultSet(currCons_->CONSNO());
    // With no stored months the panel stays as initView left it.
    if (months.isEmpty()) return;
    showLineChart(months);
    // The first record of the list is the month shown first.
    ShowRead(months.first());
}

QString QXConsHisView::figureText(const QXHisMeterRead& month, QString* caption, QString* unit) const {
    // Mode "05" shows a money figure; any other mode shows the reading total.
    if (currCons_ && currCons_->PREPAYMODE() == QLatin1String("05")) {
        *caption = QStringLiteral("%1年%2月电费");
        *unit = QStringLiteral("元");
        // Summed in fen and printed with two decimals: 1230 + 5 + 0 gives "12.35", and -5 gives
        // "-0.05" because the sign is written apart from the absolute value.
        const qint64 total = fen(month.MONEY_TOTAL()) + fen(month.MONEY_READ_LADDER1()) + fen(month.MONEY_READ_LADDER2());
        return QString::asprintf("%s%lld.%02lld", total < 0 ? "-" : "", std::llabs(total) / 100, std::llabs(total) % 100);
    }
    *caption = QStringLiteral("%1年%2月用电量");
    *unit = QStringLiteral("度");
    // %0.0f rounds to a whole number: "123.6" gives "124".
    return QString::asprintf("%0.0f", month.READ_TOTAL().toDouble());
}

void QXConsHisView::ShowRead(const QXHisMeterRead& month) {
    currRead_ = month;
    QXConsReadHisDAONew dao;
    const double score = dao.getScroe(month);
    // Above 85 reads 优, above 60 reads 良, anything else 差; a score of exactly 85 is 良 and exactly
    // 60 is 差.
    if (score > 85) {
        lbGrade_->setText(QStringLiteral("优"));
        lbGrade_->setTextColor(Qt::green);
    } else if (score > 60) {
        lbGrade_->setText(QStringLiteral("良"));
        lbGrade_->setTextColor(Qt::yellow);
    } else {
        lbGrade_->setText(QStringLiteral("差"));
        lbGrade_->setTextColor(Qt::red);
    }

    QString caption, unit;
    lbValue_->setText(figureText(month, &caption, &unit));
    // The centre height is taken before sizeToFit, so the resized value keeps its vertical centre
    // while being recentred at a quarter of the screen width.
    const double centreY = pf::centerY(lbValue_);
    lbValue_->sizeToFit();
    pf::setCenter(lbValue_, QPointF(pf::Screen::width() / 4, centreY));
    // A date too short to hold a year names no month.
    const QString date = month.THEDATE();
    const bool hasYear = date.size() >= 4;
    const QString year = hasYear ? date.left(4) : QString();
    // A six-character date gives its last two characters as the month through mid(4); a longer one
    // gives the two characters after the year; one with fewer than four characters gives neither
    // year nor month.
    const QString monthText = !hasYear ? QString() : date.size() < 7 ? date.mid(4) : date.mid(4, 2);
    lbValueDate_->setText(caption.arg(year, monthText));
    lbOrder_->setText(unit);
    // Moved to the right edge of the resized value.
    pf::setFrame(lbOrder_, QRectF(pf::frame(lbValue_).right(), pf::y(lbValue_) + 13, 40, 17));

    const QStringList analysis = dao.ReadAna(month);
    // A missing first item shows just "%".
    lbPercent_->setText(analysis.value(0) + QLatin1Char('%'));
    // One leaf per 20 points, truncated: "75" gives 3, and a missing or non-numeric item gives 0.
    CreateLeaf(int(analysis.value(1).toDouble() / 20));
    // %.f prints the score rounded to a whole number.
    lbScroe_->setText(QString::asprintf("%.f", score));
}

void QXConsHisView::CreateLeaf(int count) {
    // Old leaves are deleted first, so each call leaves exactly count leaves spaced 14 apart; a
    // count of zero or less leaves none.
    for (QWidget* leaf : pf::subviews(starInfoView_)) delete leaf;
    for (int k = 0; k < count; ++k) {
        pf::ImageView* leaf = makeImage(starInfoView_, QRectF(14 * k, 0, 13, 14), QStringLiteral("yezi.png"));
        pf::addSubview(starInfoView_, leaf);
    }
}

void QXConsHisView::showLineChart(const QList<QXHisMeterRead>& newestFirst) {
    currentData_ = newestFirst;
    for (QWidget* old : pf::subviews(lineChartDockView_)) delete old;
    // Deleting the dock's subviews just above also deleted the previous chart, so lineChartView_
    // is reassigned straight away.
    lineChartView_ = new QXLineChartView(QRectF(QPointF(0, 0), pf::size(lineChartDockView_)), lineChartDockView_);
    lineChartView_->setObjectName(QStringLiteral("lineChartView"));
    lineChartView_->setDelegate(this);
    lineChartView_->minValue = 0;
    lineChartView_->calcMonthCount = false;
    pf::addSubview(lineChartDockView_, lineChartView_);

    const int currentMonth = pf::Clock::current().now().date().month();
    // The columns depend on the current month read from the clock.
    const QXMonthColumns columns = QXMonthColumns::build(newestFirst, currentMonth);
    // Records the chart trims are also dropped from the end of currentData_, so it matches the
    // charted months.
    for (int k = 0; k < columns.trimmed && !currentData_.isEmpty(); ++k) currentData_.removeLast();
    // The largest month total sets the chart's top, while its bottom is 0.
    lineChartView_->maxValue = float(columns.largestTotal);
    QXLineChartViewComponent series;
    series.title = QString();
    series.points = columns.points;
    series.shouldLabelValues = true;
    series.colour = kGreen;
    lineChartView_->components = {series};
    lineChartView_->xLabels = columns.labels;
    lineChartView_->xDangLabels = columns.tiers;
    lineChartView_->draw();
}

void QXConsHisView::onMonthValueTouched(pf::Button* button) {
    if (!button) return;
    // The position counts charted months, which can outnumber the records kept.
    const qsizetype index = currentData_.size() + 999 - pf::tag(button);
    // With 12 records, tag 1010 gives index 1 and tag 1011 gives index 0; a tag giving an index
    // outside the list is ignored.
    if (index < 0 || index >= currentData_.size()) return;
    ShowRead(currentData_.at(index));
}
