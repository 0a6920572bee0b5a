/*
 * A collection cell with an aspect-fit picture above a centered caption, laid out in proportion to
 * the cell's height. The constructor also installs the light grey selected background.
 */
#include "InteLifeCollectionCell.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "View.h"
#include "ViewFrame.h"

InteLifeCollectionCell::InteLifeCollectionCell(QWidget* parent) : pf::CollectionViewCell(parent) {
    imageView_ = new pf::ImageView(this);
    imageView_->setObjectName(QStringLiteral("imageView"));
    imageView_->setContentMode(pf::ContentMode::ScaleAspectFit);
    label_ = new pf::Label(this);
    label_->setObjectName(QStringLiteral("label"));
    label_->setFont(pf::systemFont(12));
    label_->setTextAlignment(Qt::AlignHCenter);
    label_->setTextColor(QColor(77, 77, 77));
    // The caption passes mouse events on, so a tap on the text still reaches the cell.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Called here so a cell made in code gets the selected background. Each call replaces it with
    // a new view.
    awakeFromNib();
}

void InteLifeCollectionCell::awakeFromNib() {
    auto* background = new pf::View;
    pf::setBackgroundColor(background, QColor(240, 240, 240));
    setSelectedBackgroundView(background);
}

// The picture in the upper part, the caption under it.
void InteLifeCollectionCell::layoutSubviews() {
    pf::CollectionViewCell::layoutSubviews();
    const double w = pf::width(this), h = pf::height(this);
    // For example, a 100 × 100 cell gets a 50-square picture at (25, 12) and a 20-high caption at
    // y 66.
    const double side = h * 0.5;
    pf::setFrame(imageView_, QRectF((w - side) / 2, h * 0.12, side, side));
    pf::setFrame(label_, QRectF(0, h * 0.66, w, 20));
}
