/*
 * The balance page's header panel shows the customer name and number, the remaining fee, the
 * month's use with a pin and bar moved along the tier scale, and three price labels. Construction
 * lays out every subview once, shifted by plusY_. setCurrentCons resets the values, then
 * ReLoadConsData fills them from the first stored balance row. appWillEnterForegroundNotification
 * refreshes prices from the clock and any stored price list. Taps on the customer picture, name,
 * number and refresh button reach the delegate as tags.
 */
#include "QXElecCol2View.h"
#include <algorithm>
#include "Animation.h"
#include "Button.h"
#include "Clock.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "QXConsElectricDAO.h"
#include "Screen.h"
#include "TapGestureRecognizer.h"
#include "ViewFrame.h"

namespace {

const QColor kGreen(89, 151, 28);
QColor grey(int n) { return QColor(n, n, n); }
constexpr const char* kNull = "(null)";

// Every label gets a one-point downward shadow offset; the shadow colour is set only when a valid
// one is passed.
pf::Label* makeLabel(QWidget* parent, const char* name, const QRectF& frame, double points, const QColor& colour,
                     Qt::Alignment alignment, int lines = 1, const QColor& shadow = QColor()) {
    auto* label = new pf::Label(frame, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(pf::systemFont(points));
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    label->setNumberOfLines(lines);
    label->setShadowOffset(QPointF(0, 1));
    if (shadow.isValid()) label->setShadowColor(shadow);
    pf::setBackgroundColor(label, QColor());
    return label;
}

pf::ImageView* makeImage(QWidget* parent, const char* name, const QRectF& frame, const char* image) {
    auto* view = new pf::ImageView(frame, parent);
    view->setObjectName(QLatin1String(name));
    view->setImage(pf::Image::named(QLatin1String(image)));
    return view;
}

// "yyyy", "MM", "dd" of a day text: the year from its first four characters, month and day from its last four.
QStringList dayParts(const QString& day) { return {day.left(4), day.right(4).left(2), day.right(2)}; }

} // namespace

// Maps kWh onto the scale in three linear pieces: 0 to 180 over 113 points, 180 to 280 over the
// next 79, then 98 points per 1000 kWh. The reported tier is 0, 1 or 2.
double QXElecCol2View::cursorOffset(double x, int* tier) {
    double offset;
    int reached = 0;
    if (x <= 180) {
        offset = x / 180 * 113;
    } else if (x < 280) {
        offset = (x - 180) / 100 * 79 + 113;
        reached = 1;
    } else {
        // Example: 1300 kWh gives 1020/1000*98+192 = 291.96 and tier 2, before the kMaxOffset cap.
        // Exactly 180 stays at tier 0 with an offset of 113.
        offset = (x - 280) / 1000 * 98 + 192;
        reached = 2;
    }
    // tier may be null when only the offset is wanted.
    if (tier) *tier = reached;
    return std::min(offset, kMaxOffset);
}

QXElecCol2View::Tariff QXElecCol2View::tariffAt(const QDateTime& moment) {
    const QDate d = moment.date();
    // Hours that isLower rejects get the fixed pair and text whatever the date.
    if (!isLower(moment.time().hour())) return {QStringLiteral("12"), QStringLiteral("03"), QStringLiteral("基础电价0.5224元/度")};
    const int m = d.month(), day = d.day();
    // Summer runs from 26 May to 25 October inclusive. For example, 10 June in a lower hour gives
    // period "11" and time "04".
    const bool summer = (m >= 6 && m <= 9) || (m == 5 && day > 25) || (m == 10 && day <= 25);
    if (summer) return {QStringLiteral("11"), QStringLiteral("04"), QStringLiteral("基础电价0.1750元/度")};
    return {QStringLiteral("13"), QStringLiteral("04"), QStringLiteral("基础电价0.2535元/度")};
}

QXElecCol2View::QXElecCol2View(const QRectF& frame, QWidget* parent) : pf::View(frame, parent) {
    setObjectName(QStringLiteral("QXElecCol2View"));
    const QSizeF pixels = pf::Screen::size() * pf::Screen::scale();
    // Only a 640×1136 pixel screen gets the 30-point shift, and every creator scales its y
    // positions from it.
    plusY_ = pixels == QSizeF(640, 1136) ? 30 : 0;
    createHeadImage();
    createConsInfo();
    createRefreshButton();
    createFee();
    createElec();
    createLabel();
}

void QXElecCol2View::createHeadImage() {
    const double p = plusY_;
    pf::ImageView* head = makeImage(this, "img_head", QRectF(0, 0, 320, p + 180), "info_bg.jpg");
    // The background picture is lowered beneath its siblings, so later views draw over it.
    head->lower();
    pf::ImageView* user = makeImage(this, "img_user", QRectF(132, 0.1 * p + 8, 55, 55), "users.png");
    pf::Layer::of(user)->setCornerRadius(27.5);
    pf::Layer::of(user)->setMasksToBounds(true);
    pf::setTag(user, kCustomerTag);
    // Taps on the picture, the name and the number all report kCustomerTag.
    new pf::TapGestureRecognizer(user, [this](pf::GestureRecognizer*) { report(kCustomerTag); });
}

void QXElecCol2View::createConsInfo() {
    const double p = plusY_;
    lbConsName_ = makeLabel(this, "lbConsName", QRectF(10, 0.2 * p + 68, 300, 20), 18, Qt::white, Qt::AlignHCenter, 1, grey(136));
    lbConsNo_ = makeLabel(this, "lbConsNo", QRectF(10, 0.3 * p + 88, 300, 18), 15, Qt::white, Qt::AlignHCenter, 1, grey(102));
    for (pf::Label* label : {lbConsName_, lbConsNo_}) {
        pf::setTag(label, kCustomerTag);
        // Interaction is enabled on the labels so the tap recognizers on them can fire.
        pf::setUserInteractionEnabled(label, true);
        new pf::TapGestureRecognizer(label, [this](pf::GestureRecognizer*) { report(kCustomerTag); });
    }
}

void QXElecCol2View::createRefreshButton() {
    btnRefresh_ = new pf::Button(QRectF(145, plusY_ + 157, 40, 40), this);
    btnRefresh_->setObjectName(QStringLiteral("btnRefresh"));
    btnRefresh_->setImage(pf::Image::named(QStringLiteral("center_1.png")));
    btnRefresh_->setImage(pf::Image::named(QStringLiteral("center_2.png")), pf::Button::Disabled);
    pf::setTag(btnRefresh_, kRefreshTag);
    btnRefresh_->onTouchUpInside(this, [this] { report(kRefreshTag); });
}

void QXElecCol2View::createFee() {
    const double p = plusY_;
    pf::Label* caption = makeLabel(this, "lbFeeCaption", QRectF(8, 0.9 * p + 119, 300, 18), 15, Qt::white, Qt::AlignLeft, 1, grey(136));
    caption->setText(QStringLiteral("剩余电费"));
    lbRemandDay_ = makeLabel(this, "lbRemandDay", QRectF(8, 0.9 * p + 139, 300, 25), 9, Qt::white, Qt::AlignLeft, 2, grey(136));
    lbRemandMoney_ = makeLabel(this, "lbRemandMoney", QRectF(120, 0.9 * p + 120, 190, 40), 35, Qt::white, Qt::AlignRight, 1, grey(136));
}

void QXElecCol2View::createElec() {
    const double p = plusY_;
    lbElecDate_ = makeLabel(this, "lbElecDate", QRectF(15, 1.1 * p + 198, 290, 32), 12, Qt::black, Qt::AlignHCenter, 2);
    lbElec_ = makeLabel(this, "lbElec", QRectF(15, 1.2 * p + 214, 120, 26), 23, kGreen, Qt::AlignHCenter);
    pf::setCenter(lbElec_, QPointF(115, 1.2 * p + 233));
    imgPin_ = makeImage(this, "imgPin", QRectF(0, 1.3 * p + 240, 14, 13), "zhizhen.png");
    pf::setCenter(imgPin_, QPointF(20, 1.3 * p + 252));
    makeImage(this, "img_scale", QRectF(15, 1.5 * p + 258, 290, 70), "dianliang_bg.png");
    // The progress bar starts one point wide at x 20; gotoElecCursor widens it to the offset.
    imgProgress_ = makeImage(this, "imgProgress", QRectF(20, 1.5 * p + 258, 1, 70), "dianliang_line.png");
}

void QXElecCol2View::createLabel() {
    const double p = plusY_, y = 1.7 * p + 331;
    // The separators bound the basic, first and second price columns on the scale's row.
    for (double x : {20.0, 133.0, 212.0, 300.0}) {
        auto* line = new pf::View(QRectF(x, y, 1, 29), this);
        pf::setBackgroundColor(line, grey(187));
    }
    makeImage(this, "imgBasic", QRectF(39, y, 12, 21), "dian_2.png");
    lbBasicPrice_ = makeLabel(this, "lbBasicPrice", QRectF(54, y, 54, 26), 9, kGreen, Qt::AlignHCenter, 2);
    imgLadder1_ = makeImage(this, "imgLadder1", QRectF(145, 1.7 * p + 336, 12, 21), "dian_1.png");
    lbladder1Price_ = makeLabel(this, "lbladder1Price", QRectF(157, y, 52, 26), 9, grey(136), Qt::AlignHCenter, 2);
    imgLadder2_ = makeImage(this, "imgLadder2", QRectF(226, 1.7 * p + 336, 12, 21), "dian_1.png");
    lbladder2Price_ = makeLabel(this, "lbladder2Price", QRectF(241, y, 54, 26), 9, grey(136), Qt::AlignHCenter, 2);
}

void QXElecCol2View::report(int tag) {
    // Nothing happens when no delegate is set.
    if (auto* d = delegate_.get()) d->onImageTouchUpInside(tag);
}

void QXElecCol2View::setCurrentCons(const std::optional<QXUserConsRela>& cons) {
    // With no customer, the shown fields stay as they are and only the price labels are refreshed
    // from stored prices.
    if (!cons) {
        appWillEnterForegroundNotification(std::nullopt);
        return;
    }
    initValues();
    currCons_ = cons;
    // Customer numbers of zero or one character are kept but not loaded.
    if (cons->CONSNO().size() > 1) ReLoadConsData();
}

void QXElecCol2View::initValues() {
    const double p = plusY_;
    for (pf::Label* l : {lbConsName_, lbConsNo_, lbRemandMoney_, lbRemandDay_, lbElec_, lbElecDate_}) l->setText(QString());
    lbladder1Price_->setTextColor(grey(136));
    lbladder2Price_->setTextColor(grey(136));
    // Puts the use label, bar, pin and ladder pictures back at the zero position, so the next
    // cursor move starts from x 20.
    pf::setX(lbElec_, 20);
    pf::setFrame(imgProgress_, QRectF(20, pf::y(imgProgress_), 1, pf::height(imgProgress_)));
    imgLadder1_->setImage(pf::Image::named(QStringLiteral("dian_1.png")));
    imgLadder2_->setImage(pf::Image::named(QStringLiteral("dian_1.png")));
    pf::setCenter(imgPin_, QPointF(20, 1.3 * p + 252));
}

void QXElecCol2View::ReLoadConsData() {
    if (!currCons_) return;
    lbConsNo_->setText(currCons_->CONSNO());
    lbConsName_->setText(currCons_->CONSNAME());
    btnRefresh_->setEnabled(currCons_->ELECADDR() == currCons_->CONSNO());
    const QList<QXConsElectric> rows = QXConsElectricDAO().resultSet(currCons_->CONSNO());
    // Only the first stored row is shown. With no row, the labels stay as initValues left them.
    if (rows.isEmpty()) return;
    const QXConsElectric& e = rows.first();

    const QString date = e.REMAINING_DATE();
    // A text of 14 or more characters shows date and time, 8 to 13 characters show the date alone,
    // and a shorter text leaves the label untouched.
    if (date == QLatin1String(kNull))
        lbRemandDay_->setText(QString());
    else if (date.size() >= 14)
        lbRemandDay_->setText(QStringLiteral("%1年%2月%3日\n%4时%5分%6秒")
                                  .arg(date.mid(0, 4), date.mid(4, 2), date.mid(6, 2), date.mid(8, 2), date.mid(10, 2),
                                       date.mid(12, 2)));
    else if (date.size() >= 8)
        lbRemandDay_->setText(QStringLiteral("截止%1年%2月%3日").arg(date.mid(0, 4), date.mid(4, 2), date.mid(6, 2)));

    const QString money = e.REMAINING_RMB();
    lbRemandMoney_->setText(money == QLatin1String(kNull) ? QStringLiteral("--")
                                                          : QString::asprintf("￥%.2f", money.toDouble()));

    const QString month = e.ELECTRIC_MONTH();
    // When there is no month use, the message replaces the period line and the method returns
    // before the days are read.
    if (month == QLatin1String(kNull)) {
        lbElec_->setText(QString());
        lbElecDate_->setText(QStringLiteral("抱歉，由于网络等原因\r\n暂未获取到电量电费，详情致电96789"));
        return;
    }
    const double use = month.toDouble();
    // A negative use shows no figure and leaves the cursor at zero. "%.f" rounds, so 236.6 shows
    // as 237.
    if (use >= 0) {
        lbElec_->setText(QString::asprintf("%.f度", use));
        gotoElecCursor(use);
    }
    const QString end = e.ELECTRIC_END_DAY(), begin = e.ELECTRIC_BEGIN_DAY();
    // Both days need at least eight characters, or the period line keeps its previous text.
    if (end.size() >= 8 && begin.size() >= 8) {
        const QStringList a = dayParts(end), b = dayParts(begin);
        lbElecDate_->setText(QStringLiteral("%1年%2月%3日-%4年%5月%6日用电量").arg(a[0], a[1], a[2], b[0], b[1], b[2]));
    }
}

void QXElecCol2View::gotoElecCursor(double kWh) {
    int tier = 0;
    const double offset = cursorOffset(kWh, &tier);
    // The ladder highlights are only switched on here; initValues switches them off.
    if (tier >= 1) {
        lbladder1Price_->setTextColor(kGreen);
        imgLadder1_->setImage(pf::Image::named(QStringLiteral("dian_2.png")));
    }
    if (tier >= 2) {
        lbladder2Price_->setTextColor(kGreen);
        imgLadder2_->setImage(pf::Image::named(QStringLiteral("dian_2.png")));
    }
    // The move starts from the pin's current centre. After initValues that is x 20, so the pin
    // ends at 20 + offset, for example 177.24 for 236 kWh.
    const double startX = pf::centerX(imgPin_);
    pf::Animation::animate(1.0, [this, offset, startX] {
        // Bar width, pin and use label change together inside one animation block.
        pf::setFrame(imgProgress_, QRectF(pf::x(imgProgress_), pf::y(imgProgress_), offset, pf::height(imgProgress_)));
        pf::setCenterX(imgPin_, startX + offset);
        pf::setCenterX(lbElec_, startX + offset);
    });
}

void QXElecCol2View::appWillEnterForegroundNotification(const std::optional<QList<QVariantMap>>& prices) {
    // A null argument keeps the prices stored by an earlier call.
    if (prices) consPrices_ = *prices;
    const Tariff t = tariffAt(pf::Clock::current().now());
    if (!consPrices_.isEmpty()) {
        showCurrentPrice(t.periodCode, t.timeCode);
        return;
    }
    // With no stored prices, the labels fall back to fixed texts for the current tariff.
    lbBasicPrice_->setText(t.basicText);
    lbladder1Price_->setText(QStringLiteral("电价上浮\n0.10元/度"));
    lbladder2Price_->setText(QStringLiteral("电价上浮\n0.30元/度"));
}

void QXElecCol2View::showCurrentPrice(const QString& periodCode, const QString& timeCode) {
    double basic = 0, second = 0, third = 0;
    for (const QVariantMap& entry : std::as_const(consPrices_)) {
        const QString range = entry.value(QStringLiteral("range_type_code")).toString();
        const double price = double(entry.value(QStringLiteral("kwh_prc")).toFloat());
        // Prices are read as float. Range "31" feeds the first ladder label and "32" the second. A
        // basic price needs the time code and either the period code or "00". A later matching
        // entry overwrites an earlier one.
        if (range == QLatin1String("31"))
            second = price;
        else if (range == QLatin1String("32"))
            third = price;
        else if (entry.value(QStringLiteral("prc_ti_code")).toString() == timeCode &&
                 (range == periodCode || range == QLatin1String("00")))
            basic = price;
    }
    const QString basicText = QString::asprintf("基础电价\n%.4f元/度", basic);
    lbBasicPrice_->setText(basicText);
    // A ladder price of zero or less, or none in the list, shows the basic text instead.
    lbladder1Price_->setText(second > 0 ? QString::asprintf("电价上浮\n%.4f元/度", second) : basicText);
    lbladder2Price_->setText(third > 0 ? QString::asprintf("电价上浮 \n%.4f元/度", third) : basicText);
}
