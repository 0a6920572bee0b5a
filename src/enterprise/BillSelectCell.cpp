/*
 * Builds a selector row with a 140-point title on the left and a 16-point check image at x 160,
 * hidden until setModel marks the row chosen. Tapping the row leaves no highlight.
 */
#include "BillSelectCell.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "View.h"

BillSelectCell::BillSelectCell()
    : pf::TableViewCell(Style::Default, QString::fromLatin1(kReuseIdentifier)),
      titleLabel_(new pf::Label(QRectF(15, 0, 140, 44), contentView())),
      imageV_(new pf::ImageView(QRectF(160, 14, 16, 16), contentView())) {
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleLabel_->setFont(pf::systemFont(14));
    imageV_->setObjectName(QStringLiteral("imageV"));
    imageV_->setImage(pf::Image::named(QStringLiteral("gou_icon")));
    pf::setHidden(imageV_, true);
    setSelectionStyle(SelectionStyle::None);
}

void BillSelectCell::setModel(const BillSelectModel& model) {
    model_ = model;
    titleLabel_->setText(model.title);
    // Both the title and the check's visibility are set on every call, so a reused cell never
    // keeps the previous row's tick.
    pf::setHidden(imageV_, !model.isSelected);
}
