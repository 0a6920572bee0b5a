/*
 * Lays out one power cut as a rounded, bordered white box inset from the row's edges. Inside the
 * box the time range sits over the note, and both labels wrap freely. setModel fills the labels
 * and lays them out at once. measure gives both label heights for a width, and heightThatFits and
 * layoutSubviews share it. heightThatFits works from the screen width rather than from the width
 * it is given.
 */
#include "PowerCutCell.h"
#include "Color.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "Screen.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
// Margin inside the box, and also the gap left below the box.
constexpr double kMargin = 8;
constexpr double kSideInset = 12; // the box's distance from the table's edges
}

PowerCutCell::PowerCutCell()
    : pf::TableViewCell(Style::Default, QString::fromLatin1(kReuseIdentifier)), bgView_(new pf::View(contentView())),
      timeLabel_(new pf::Label(bgView_)), descLabel_(new pf::Label(bgView_)) {
    // Rows do not highlight and draw no separator, because the box itself frames each one.
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    bgView_->setObjectName(QStringLiteral("bgView"));
    pf::setBackgroundColor(bgView_, Qt::white);
    pf::Layer::of(bgView_)->setCornerRadius(8);
    pf::Layer::of(bgView_)->setBorderColor(pf::Color::colorWithHexString("#cccccc"));
    pf::Layer::of(bgView_)->setBorderWidth(1);
    timeLabel_->setObjectName(QStringLiteral("timeLabel"));
    timeLabel_->setFont(pf::boldSystemFont(14));
    timeLabel_->setTextColor(pf::Color::colorWithHexString("#ef7a6a"));
    // Zero lines means the label wraps without limit.
    timeLabel_->setNumberOfLines(0);
    descLabel_->setObjectName(QStringLiteral("descLabel"));
    descLabel_->setFont(pf::systemFont(14));
    descLabel_->setTextColor(pf::Color::colorWithHexString("#333333"));
    descLabel_->setNumberOfLines(0);
}

void PowerCutCell::setModel(const PowerCutModel& model) {
    model_ = model;
    timeLabel_->setText(QStringLiteral("%1 - %2").arg(model.start_time, model.end_time));
    descLabel_->setText(model.note);
    // Lays out straight away so the labels take the heights of the new text.
    layoutSubviews();
}

PowerCutCell::Heights PowerCutCell::measure(double labelWidth) const {
    // 10000 works as an unbounded height, so the label can wrap as far as it needs.
    const QSizeF limit(labelWidth, 10000);
    // Each label takes at least 18 points, so an empty note still keeps a line's height.
    return {qMax(18.0, timeLabel_->sizeThatFits(limit).height()), qMax(18.0, descLabel_->sizeThatFits(limit).height())};
}

double PowerCutCell::heightThatFits(double) const {
    // On a 375-point screen the labels are 293 wide; with both labels at 18, the height is
    // 8+18+8+18+16 = 68.
    const Heights h = measure(pf::Screen::width() - 66 - 2 * kMargin);
    // The final 16 is the box's inner bottom margin (8) plus the gap below the box (8).
    return kMargin + h.time + kMargin + h.desc + 16;
}

void PowerCutCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const double W = pf::width(this), H = pf::height(this);
    // The box leaves kMargin free at the row's bottom; qMax keeps its height from going negative
    // on a very short row.
    pf::setFrame(bgView_, QRectF(kSideInset, 0, W - 2 * kSideInset, qMax(0.0, H - kMargin)));
    const double labelWidth = pf::width(bgView_) - 2 * kMargin;
    const Heights h = measure(labelWidth);
    pf::setFrame(timeLabel_, QRectF(kMargin, kMargin, labelWidth, h.time));
    pf::setFrame(descLabel_, QRectF(kMargin, kMargin + h.time + kMargin, labelWidth, h.desc));
}
