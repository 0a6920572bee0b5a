/*
 * Lays out a fixed bank row in the cell's content view at construction, sized to the screen width:
 * a rounded logo, the main text, the kind label and a half-point separator at the foot of the
 * 50-point row. The grey topView is added last, so it lies above the others, and it starts hidden.
 * Selection highlighting and the table's own separator are turned off.
 */
#include "ShowBankNameTableViewCell.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "Screen.h"
#include "View.h"

namespace {
pf::Label* greyLabel(const QRectF& frame, QWidget* parent) {
    auto* label = new pf::Label(frame, parent);
    label->setFont(pf::systemFont(15));
    label->setTextColor(Qt::gray);
    return label;
}
} // namespace

ShowBankNameTableViewCell::ShowBankNameTableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    const double width = pf::Screen::bounds().width();
    QWidget* content = contentView();

    BankLogo = new pf::ImageView(QRectF(20, 5, 40, 40), content);
    BankLogo->setObjectName(QStringLiteral("BankLogo"));
    pf::Layer::of(BankLogo)->setCornerRadius(5);
    pf::Layer::of(BankLogo)->setMasksToBounds(true);
    // The main text runs from x 70 to 60 points short of the right edge, which leaves the last 50
    // points to the 40-point kind label.
    bankNum = greyLabel(QRectF(70, 5, width - 130, 40), content);
    bankNum->setObjectName(QStringLiteral("bankNum"));
    bankType = greyLabel(QRectF(width - 50, 5, 40, 40), content);
    bankType->setObjectName(QStringLiteral("bankType"));

    auto* separator = new pf::View(QRectF(10, 49.5, width - 20, 0.5), content);
    pf::setBackgroundColor(separator, QColor(128, 128, 128, 153));

    // Added after every other subview so that, once shown, it covers the whole row.
    topView = new pf::View(QRectF(0, 0, width, kHeight), content);
    topView->setObjectName(QStringLiteral("topView"));
    pf::setBackgroundColor(topView, QColor(128, 128, 128, 128));
    pf::setHidden(topView, true);
}
