/*
 * Builds a bank row for the older list: a 40-point logo and a name label on the left, and a gray
 * "›" label near the right edge, placed from the screen's width so it follows the device size.
 */
#include "WalvexBankCell.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "Screen.h"

WalvexBankCell::WalvexBankCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    // A tap leaves no highlight; the table's delegate still receives the selection.
    setSelectionStyle(SelectionStyle::None);
    QWidget* content = contentView();
    bankLogo = new pf::ImageView(QRectF(15, 2, 40, 40), content);
    bankLogo->setObjectName(QStringLiteral("bankLogo"));
    bankName = new pf::Label(QRectF(63, 10, 211, 23), content);
    bankName->setObjectName(QStringLiteral("bankName"));
    // The platform's cells carry no accessory: the disclosure mark is drawn as a label.
    auto* disclosure = new pf::Label(QRectF(pf::Screen::bounds().width() - 25, 10, 15, 23), content);
    disclosure->setText(QStringLiteral("›"));
    disclosure->setFont(pf::systemFont(20));
    disclosure->setTextColor(Qt::gray);
}
