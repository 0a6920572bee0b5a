/*
 * Lays out one bound-customer row. The constructor creates the avatar, five labels and the hidden
 * apply button inside the content view. setUser fills the labels from a record and stacks them
 * down from y 4, with kGap between lines and the purchase state to the right of its caption. The
 * height the row needs is kept in cheight_, which heightThatFits returns and which setUser uses to
 * centre the avatar.
 */
#include "QXBindingConsTableViewCell.h"
#include "Button.h"
#include "Font.h"
#include "QXAccountArtwork.h"
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "QXUserConsRela.h"
#include "Screen.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
constexpr double kTextX = 70;
constexpr double kGap = 4;
constexpr double kFontPoints = 14;
const QColor kNumberColor(50, 50, 50);
const QColor kPending = QColor::fromRgbF(0.8, 0.8, 0);
const QColor kOpen = QColor::fromRgbF(0.4, 0.8, 0);

// A one-line label's own size, however long its text.
void fitOneLine(pf::Label* label) { pf::setSize(label, label->sizeThatFits(QSizeF())); }
// Bottom edge in the parent's coordinates, used to place each line under the one before.
double bottom(const QWidget* v) { return pf::y(v) + pf::height(v); }
} // namespace

QXBindingConsTableViewCell::QXBindingConsTableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    initSubView();
}

pf::Label* QXBindingConsTableViewCell::makeLabel(const char* name) {
    auto* label = new pf::Label(contentView());
    label->setObjectName(QLatin1String(name));
    label->setFont(pf::systemFont(kFontPoints));
    label->setTextColor(Qt::black);
    return label;
}

void QXBindingConsTableViewCell::initSubView() {
    img_headerimage_ = new pf::ImageView(QRectF(5, 5, 60, 60), contentView());
    img_headerimage_->setObjectName(QStringLiteral("img_headerimage"));
    img_headerimage_->setImage(QXAccountArtwork::userBig());
    lb_consno_ = makeLabel("lb_consno");
    lb_consno_->setTextColor(kNumberColor);
    lb_consname_ = makeLabel("lb_consname");
    lb_consname_->setNumberOfLines(0);
    lb_orgname_ = makeLabel("lb_orgname");
    lb_orgname_->setNumberOfLines(0);
    lb_netbyeletext_ = makeLabel("lb_netbyeletext");
    lb_support_ = makeLabel("lb_support");
    // The button is made once, at construction, and stays hidden until setUser finds that an
    // application is possible.
    if (!ApplyNetBuyElec_) {
        ApplyNetBuyElec_ = new pf::Button(contentView());
        ApplyNetBuyElec_->setObjectName(QStringLiteral("ApplyNetBuyElec"));
        ApplyNetBuyElec_->setTitle(QStringLiteral("申请"));
        ApplyNetBuyElec_->setTitleColor(Qt::white);
        ApplyNetBuyElec_->setFont(pf::systemFont(kFontPoints));
        pf::Layer* layer = pf::Layer::of(ApplyNetBuyElec_);
        layer->setBackgroundColor(QColor::fromRgbF(0.4, 0.8, 0.2));
        layer->setCornerRadius(4);
        layer->setMasksToBounds(true);
        pf::setHidden(ApplyNetBuyElec_, true);
    }
}

// PREPAYMODE decides first: "03" is unsupported, and any value outside the three listed modes is
// supported. Only those three modes look at REQUESTSATES. For PREPAYMODE "01" with REQUESTSATES
// "09" the checks fall through to the may-apply list, giving the pending colour and canApply true.
// With REQUESTSATES "05" nothing matches and the record is unsupported.
QXBindingConsTableViewCell::NetBuyState QXBindingConsTableViewCell::netBuyState(const QString& PREPAYMODE,
                                                                                const QString& REQUESTSATES) {
    static const QStringList kRemotePrepay{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("06")};
    static const QStringList kInProgress{QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02")};
    static const QStringList kMayApply{QStringLiteral("support"), QStringLiteral("09")};
    const NetBuyState unsupported{QStringLiteral("不支持网上购电"), kPending, false};
    const NetBuyState supported{QStringLiteral("支持网上购电"), kOpen, false};
    if (PREPAYMODE == QLatin1String("03")) return unsupported;
    if (!kRemotePrepay.contains(PREPAYMODE)) return supported;
    if (kInProgress.contains(REQUESTSATES)) return {QStringLiteral("网上购电正在申请中"), kPending, false};
    if (REQUESTSATES == QLatin1String("03")) return supported;
    if (kMayApply.contains(REQUESTSATES)) return {QStringLiteral("未开通网上购电"), kPending, true};
    return unsupported;
}

void QXBindingConsTableViewCell::setUser(const QXUserConsRela& user) {
    lb_consno_->setText(QStringLiteral("用电户号：[%1]%2").arg(user.BLONGCITY(), user.CONSNO()));
    fitOneLine(lb_consno_);
    pf::setFrame(lb_consno_, QRectF(kTextX, 4, pf::width(lb_consno_), pf::height(lb_consno_)));

    lb_consname_->setText(QStringLiteral("用户名称：%1").arg(user.CONSNAME()));
    // The name wraps across the width right of the avatar column, so its height comes from fitting
    // the text at that width.
    const double wrapWidth = pf::Screen::width() - kTextX;
    const double nameHeight = lb_consname_->sizeThatFits(QSizeF(wrapWidth, 0)).height();
    pf::setFrame(lb_consname_, QRectF(kTextX, bottom(lb_consno_) + kGap, wrapWidth, nameHeight));

    lb_orgname_->setText(QStringLiteral("供电单位：%1").arg(user.ORGNAME()));
    fitOneLine(lb_orgname_);
    pf::setFrame(lb_orgname_, QRectF(kTextX, bottom(lb_consname_) + kGap, pf::width(lb_orgname_), pf::height(lb_orgname_)));

    const double y4 = bottom(lb_orgname_) + kGap;
    lb_netbyeletext_->setText(QStringLiteral("网上购电："));
    fitOneLine(lb_netbyeletext_);
    pf::setFrame(lb_netbyeletext_, QRectF(kTextX, y4, pf::width(lb_netbyeletext_), pf::height(lb_netbyeletext_)));

    const NetBuyState state = netBuyState(user.PREPAYMODE(), user.REQUESTSATES());
    lb_support_->setText(state.text);
    lb_support_->setTextColor(state.color);
    fitOneLine(lb_support_);
    pf::setFrame(lb_support_, QRectF(kTextX + pf::width(lb_netbyeletext_) + 5, y4, pf::width(lb_support_),
                                     pf::height(lb_support_)));
    if (state.canApply) isNeedAddApplyButton_ = true;

    // With the button, the row ends below the 20-point button centred on the state line; without
    // it, the row ends below the state label.
    if (isNeedAddApplyButton_) {
        pf::setFrame(ApplyNetBuyElec_, QRectF(pf::x(lb_support_) + pf::width(lb_support_) + 10, y4, 40, 20));
        pf::setCenterY(ApplyNetBuyElec_, pf::centerY(lb_support_));
        pf::setHidden(ApplyNetBuyElec_, false);
        // For example, a state label at y 60 and 17 high centres at 68.5. The button then sits at
        // y 58.5, and the row needs 58.5 + 20 + 4 = 82.5.
        cheight_ = bottom(ApplyNetBuyElec_) + kGap;
    } else {
        pf::setHidden(ApplyNetBuyElec_, true);
        cheight_ = y4 + pf::height(lb_support_) + kGap;
    }
    // The 60-point avatar is centred on half the row height, so an 82.5-point row places it from y
    // 11.25 to 71.25.
    pf::setCenterY(img_headerimage_, cheight_ / 2);
}

double QXBindingConsTableViewCell::heightThatFits(double) const { return cheight_; }
