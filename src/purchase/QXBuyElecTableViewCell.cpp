/*
 * Builds a customer row from three labels stacked 10 pixels apart, and records the height the row
 * needs so the table can ask it for row heights. setUser sets the texts and lays out every label
 * anew for the given customer. supportText picks the support sentence from the prepay mode and the
 * request state codes.
 */
#include "QXBuyElecTableViewCell.h"
#include "AppDelegate.h"
#include "Font.h"
#include "Label.h"
#include "Screen.h"
#include "ViewFrame.h"

namespace {
double bottom(const QWidget* v) { return pf::y(v) + pf::height(v); }

bool oneOf(const QString& v, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (v == QLatin1String(w)) return true;
    return false;
}

// The width stays fixed and the height follows the text wrapped at that width.
void wrap(pf::Label* label, double x, double y, double width) {
    const QSizeF fit = label->sizeThatFits(QSizeF(width, 0));
    pf::setFrame(label, QRectF(x, y, width, fit.height()));
}
} // namespace

QXBuyElecTableViewCell::QXBuyElecTableViewCell(QWidget* parent)
    : pf::TableViewCell(Style::Default, QLatin1String(kIdentifier), parent) {
    lb_consno_ = makeLabel("lb_consno", QColor(50, 50, 50));
    lb_consname_ = makeLabel("lb_consname", QColor(50, 50, 50));
    // Zero lines lets the name wrap over as many lines as it needs.
    lb_consname_->setNumberOfLines(0);
    lb_conssupport_ = makeLabel("lb_conssupport", AppDelegate::App()->getsetColor());
    lb_conssupport_->setNumberOfLines(0);
}

pf::Label* QXBuyElecTableViewCell::makeLabel(const char* name, const QColor& color) {
    auto* label = new pf::Label(contentView());
    label->setObjectName(QLatin1String(name));
    label->setFont(pf::systemFont(14));
    label->setTextColor(color);
    return label;
}

QString QXBuyElecTableViewCell::supportText(const QString& mode, const QString& states) {
    // The mode is tested first: codes 01, 02 and 06 go on to test the request state, 04 and 05 get
    // one sentence, and any other mode, empty included, gets the last one.
    if (oneOf(mode, {"01", "02", "06"})) {
        if (states == QLatin1String("03")) return QStringLiteral("可直接网上购电,购电后可以直接下发电费至用户电表。");
        if (oneOf(states, {"00", "01", "02"})) return QStringLiteral("网上购电远程下发申请中。");
        if (oneOf(states, {"04", "05", "notsupport"})) return QStringLiteral("暂不支持网上购电远程下发。");
        return QStringLiteral("可申请网上购电远程下发。");
    }
    if (oneOf(mode, {"04", "05"})) return QStringLiteral("可直接通过网上缴费或预存。");
    return QStringLiteral("需要具备手机写卡器方可网上购电。");
}

void QXBuyElecTableViewCell::setUser(const QXUserConsRela& user) {
    user_ = user;
    // The labels span the screen width less the 10-pixel left margin.
    const double w = pf::Screen::width() - 10;
    lb_consno_->setText(QStringLiteral("用电户号：%1").arg(user.CONSNO()));
    // The number stays on one line at its natural size.
    pf::setFrame(lb_consno_, QRectF(QPointF(10, 10), lb_consno_->sizeThatFits(QSizeF())));
    lb_consname_->setText(QStringLiteral("用户名称：%1").arg(user.CONSNAME()));
    wrap(lb_consname_, 10, bottom(lb_consno_) + 10, w);
    lb_conssupport_->setText(supportText(user.PREPAYMODE(), user.REQUESTSATES()));
    // The color is read again on each call, so it follows the application's current color.
    lb_conssupport_->setTextColor(AppDelegate::App()->getsetColor());
    wrap(lb_conssupport_, 10, bottom(lb_consname_) + 10, w);
    // Example: if each label is 17 high, they sit at 10..27, 37..54 and 64..81, and the row needs
    // 91.
    cheight_ = bottom(lb_conssupport_) + 10;
}
