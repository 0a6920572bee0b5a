#include "MineInfoCell.h"
#include "Color.h"
#include "Font.h"
#include "Label.h"
#include "Screen.h"

// Builds a customer-file row with fixed frames. The title starts at x 15 and is 90 wide; the value
// starts at x 105 and is Screen::width() - 120 wide, so it ends 15 points before the right edge
// (105 + width - 120). The row cannot be selected.
MineInfoCell::MineInfoCell()
    : pf::TableViewCell(Style::Default, QString::fromLatin1(kReuseIdentifier)),
      titleLabel_(new pf::Label(QRectF(15, 0, 90, 44), contentView())),
      infoLabel_(new pf::Label(QRectF(105, 0, pf::Screen::width() - 120, 44), contentView())) {
    setSelectionStyle(SelectionStyle::None);
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleLabel_->setFont(pf::systemFont(14));
    titleLabel_->setTextColor(pf::Color::colorWithHexString("#666666"));
    infoLabel_->setObjectName(QStringLiteral("infoLabel"));
    infoLabel_->setFont(pf::systemFont(14));
    infoLabel_->setTextColor(pf::Color::colorWithHexString("#333333"));
    infoLabel_->setTextAlignment(Qt::AlignRight);
}
