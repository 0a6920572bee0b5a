/*
 * Draws a fault list row as a white, rounded, grey-bordered box holding four stacked labels filled
 * with fixed sample text.
 */
#include "FaultCell.h"
#include "Color.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "View.h"
#include "ViewFrame.h"

FaultCell::FaultCell() : pf::TableViewCell(Style::Default, QString::fromLatin1(kReuseIdentifier)), bgView_(new pf::View(contentView())) {
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    bgView_->setObjectName("bgView");
    pf::setBackgroundColor(bgView_, Qt::white);
    pf::Layer::of(bgView_)->setCornerRadius(8);
    pf::Layer::of(bgView_)->setBorderColor(pf::Color::colorWithHexString("cccccc"));
    pf::Layer::of(bgView_)->setBorderWidth(1);
    // The layout's own sample content: the list has no records to show.
    const char* names[4] = {"timeLabel", "addLabel", "contactLabel", "telLabel"};
    const QStringList texts{"报修时间：2026-12-10 09:30", "故障地址：杭州市余杭区文一西路998号", "联系人：王立",
                            "联系电话：0571-88880001"};
    for (int i = 0; i < 4; ++i) {
        labels_[i] = new pf::Label(bgView_);
        labels_[i]->setObjectName(names[i]);
        labels_[i]->setText(texts.at(i));
        // The first label, the time, stands out in bold and in a color of its own; the other three
        // share plain dark text.
        labels_[i]->setFont(i == 0 ? pf::boldSystemFont(14) : pf::systemFont(13));
        labels_[i]->setTextColor(pf::Color::colorWithHexString(i == 0 ? "ef7a6a" : "333333"));
    }
}

void FaultCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    // The box is inset 12 at the sides and 6 at the top and bottom.
    pf::setFrame(bgView_, QRectF(12, 6, pf::width(contentView()) - 24, pf::height(contentView()) - 12));
    // Labels start at 8 and sit 26 apart, so the last ends at 8 + 78 + 22 = 108, inside the
    // 118-high box of a 130-point row.
    for (int i = 0; i < 4; ++i) pf::setFrame(labels_[i], QRectF(12, 8 + i * 26, pf::width(bgView_) - 24, 22));
}
