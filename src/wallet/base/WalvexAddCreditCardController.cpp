/*
 * Specializes the shared card form for credit cards: the constructor passes a Form with validity
 * enabled, addValidityRows inserts a CVN2 row (with an info button) and a validity row, and the
 * overridden checks and length limits work only on those two fields. The info button opens the
 * validity dialog over a dimmed layer, and knowBtnClick removes both again, whether it is called
 * from the dialog's own callback or before a new dialog is shown.
 */
#include "WalvexAddCreditCardController.h"
#include "Button.h"
#include "MMYYAlertView.h"
#include "Screen.h"
#include "TextField.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexCatalogue.h"
#include "WalvexLook.h"

WalvexAddCreditCardController::WalvexAddCreditCardController(QObject* parent)
    : WalvexAddCardController(Form{QString::fromLatin1(WalvexCatalogue::kCreditCard), QStringLiteral("信用卡支付"),
                                   QStringLiteral("添加信用卡"), QStringLiteral("信用卡卡号"), QStringLiteral("IDnum"),
                                   QStringLiteral("_send"), true},
                              parent) {}

void WalvexAddCreditCardController::addValidityRows(double& top) {
    const double width = pf::Screen::bounds().width();
    cvn2 = addFieldRow(top, QStringLiteral("cvn2"), QStringLiteral("CVN2"), true);
    // The info button sits inside the CVN2 field's parent, 30 points in from the screen's width
    // and 10 from the top.
    auto* info = new pf::Button(QRectF(width - 30, 10, 20, 20), cvn2->parentWidget());
    info->setObjectName(QStringLiteral("alertBtn"));
    info->setImage(WalvexLook::image(QStringLiteral("alertBtn@2x.png")));
    info->onTouchUpInside(this, [this] { alertBtnClick(); });
    date = addFieldRow(top, QStringLiteral("date"), QStringLiteral("有效期 （月份/年份）"), true);
}

QString WalvexAddCreditCardController::submitCheck() const {
    // The validity is checked before the CVN2, so a short validity is reported first even when the
    // CVN2 is also empty; with the 4-character limit, only an exact length such as "1225" passes.
    if (textOf(date).size() < 4) return QStringLiteral("请输入四位有效期");
    if (textOf(cvn2).isEmpty()) return QStringLiteral("请输入CVN2");
    return {};
}

QString WalvexAddCreditCardController::codeCheck() const {
    return checkMonth(textOf(date)) ? QString() : QStringLiteral("请输入正确的月份");
}

int WalvexAddCreditCardController::lengthLimit(const pf::TextField* field) const {
    if (field == date) return 4;
    if (field == cvn2) return 3;
    return WalvexAddCardController::lengthLimit(field);
}

void WalvexAddCreditCardController::alertBtnClick() {
    // Removing any dialog already shown first means a second tap replaces the dialog instead of
    // stacking another one.
    knowBtnClick();
    const double width = pf::Screen::bounds().width();
    BGView_ = new pf::View(QRectF(QPointF(0, 0), pf::Screen::bounds().size()), view());
    BGView_->setObjectName(QStringLiteral("BGVIew"));
    pf::setBackgroundColor(BGView_, QColor(128, 128, 128, 204));
    // The dialog's close callback runs knowBtnClick, so both layers leave together.
    MMYYAlert_ = new MMYYAlertView(QRectF(10, 0, width - 20, 280), this, [this] { knowBtnClick(); }, view());
    // The dialog is centred horizontally and placed 64 points above the screen's vertical middle.
    pf::setCenter(MMYYAlert_, QPointF(width / 2, pf::Screen::bounds().height() / 2 - 64));
    pf::addSubview(view(), BGView_);
    pf::addSubview(view(), MMYYAlert_);
}

void WalvexAddCreditCardController::knowBtnClick() {
    if (MMYYAlert_) pf::removeFromSuperview(MMYYAlert_);
    if (BGView_) pf::removeFromSuperview(BGView_);
    // The pointers are cleared after removal so that a later call finds nothing left to remove.
    MMYYAlert_ = nullptr;
    BGView_ = nullptr;
}
