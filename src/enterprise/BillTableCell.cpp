/*
 * Shows one bill as five columns with widths in the ratio 0.7:1.3:1.3:0.7:0.9, the last one
 * holding a small button; the same cell type also serves as the table header. setHeader and
 * setModel each set the fifth column's visibility and the button's, so a reused cell switches
 * between the two roles.
 */
#include "BillTableCell.h"
#include "Button.h"
#include "Color.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "QXTool.h"
#include "ViewFrame.h"

BillTableCell::BillTableCell()
    : ColumnsCell(QString::fromLatin1(kReuseIdentifier), {"label1", "label2", "label3", "label4", "label5"}, {0.7, 1.3, 1.3, 0.7, 0.9}),
      seeBtn_(new pf::Button(contentView())) {
    seeBtn_->setObjectName("seeBtn");
    seeBtn_->setTitle(QStringLiteral("查看"));
    seeBtn_->setFont(pf::systemFont(11));
    seeBtn_->setTitleColor(Qt::white);
    pf::setBackgroundColor(seeBtn_, pf::Color::colorWithHexString("4b9877"));
    pf::Layer::of(seeBtn_)->setCornerRadius(8);
    seeBtn_->onTouchUpInside(this, [this] {
        if (seeBtnClicked) seeBtnClicked();
    });
}

void BillTableCell::setHeader() {
    showHeader({"时间", "总电量(kwh)", "总电费", "缴费", "详情"});
    pf::setHidden(column(4), false);
    pf::setHidden(seeBtn_, true);
}

void BillTableCell::setModel(const BillModel& model) {
    showTexts({QXTool::dateToMonthWithISODateString(model.p_date), twoPlaces(model.power), twoPlaces(model.fee),
               model.status});
    // Only the unpaid status changes the colour of the fourth column.
    if (model.status == QStringLiteral("否")) column(3)->setTextColor(pf::Color::colorWithHexString("ef7a6a"));
    pf::setHidden(column(4), true);
    pf::setHidden(seeBtn_, false);
}

void BillTableCell::layoutSubviews() {
    ColumnsCell::layoutSubviews();
    const QRectF slot = pf::frame(column(4));
    // The 40 by 18 button is centred on the fifth column's frame, after the base class has laid
    // the columns out. A slot centred at (300, 22) gives the rect (280, 13, 40, 18).
    pf::setFrame(seeBtn_, QRectF(slot.center().x() - 20, slot.center().y() - 9, 40, 18));
}
