/*
 * Builds one of two fixed rows, chosen in the constructor by the button text. Only the exact text
 * "1" gives the add-card label with a rule beneath it; any other text gives the green confirm bar.
 * Neither row has a control of its own, so the table's selection callback handles the tap.
 */
#include "BtnTableViewCell.h"
#include "Font.h"
#include "Label.h"
#include "View.h"
#include "WalvexPayParts.h"

BtnTableViewCell::BtnTableViewCell(Style style, const QString& reuseIdentifier, const QString& btnStr,
                                   const QString& bankStr, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("BtnTableViewCell"));
    setSelectionStyle(SelectionStyle::None);
    if (btnStr == QLatin1String("1")) createAddBankUI(bankStr);
    else createBtnUI();
}

// Only exact matches count; an empty or unknown bank text, such as the pay screen passes, gives
// the quick-card text.
QString BtnTableViewCell::addCardText(const QString& bankStr) {
    if (bankStr == QStringLiteral("储蓄卡")) return QStringLiteral("+添加储蓄卡");
    if (bankStr == QStringLiteral("信用卡")) return QStringLiteral("+添加信用卡");
    return QStringLiteral("+添加快捷卡");
}

void BtnTableViewCell::createAddBankUI(const QString& bankStr) {
    const double w = WalvexPayParts::screenWidth();
    auto* label = WalvexPayParts::label(contentView(), QRectF(10, 2, w, 46), pf::boldSystemFont(15), Qt::black,
                                        Qt::AlignHCenter);
    label->setObjectName(QStringLiteral("addCardLabel"));
    label->setText(addCardText(bankStr));
    WalvexPayParts::rule(contentView(), QRectF(10, 49.5, w - 20, 0.5));
}

void BtnTableViewCell::createBtnUI() {
    const double w = WalvexPayParts::screenWidth();
    // The bar is a label with a background colour, inset 20 points on each side.
    auto* label = WalvexPayParts::label(contentView(), QRectF(20, 5, w - 40, 40), pf::boldSystemFont(16), Qt::white,
                                        Qt::AlignHCenter);
    label->setObjectName(QStringLiteral("confirmBar"));
    pf::setBackgroundColor(label, QColor(0, 162, 134));
    label->setText(QStringLiteral("确认提交"));
}
