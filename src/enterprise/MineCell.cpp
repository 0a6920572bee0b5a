#include "MineCell.h"
#include "Color.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"

// Lays out a menu row: a 22-point icon at x 15, y 12, which sits centred in a 46-point row (12 +
// 22 + 12), and a title label from x 50 that spans the row's full height.
MineCell::MineCell(const QString& reuseIdentifier)
    : pf::TableViewCell(Style::Default, reuseIdentifier), imageV_(new pf::ImageView(QRectF(15, 12, 22, 22), contentView())),
      label_(new pf::Label(QRectF(50, 0, 220, 46), contentView())) {
    label_->setObjectName(QStringLiteral("label"));
    label_->setFont(pf::systemFont(15));
    label_->setTextColor(pf::Color::colorWithHexString("#333333"));
}

void MineCell::show(const QString& image, const QString& title) {
    imageV_->setImage(pf::Image::named(image));
    label_->setText(title);
}
