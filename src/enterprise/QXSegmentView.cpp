/*
 * A two-button segmented control on a grey ground. Each button is tagged from kFirstTag, and its
 * selected state shows a yellow fill. setSelSegmentBtn keeps exactly one button selected. A tap
 * goes through segmentClicked, which selects the button and then reports its index through
 * segmentClickAtIndex when that is set. Each button takes half the width.
 */
#include "QXSegmentView.h"
#include <QPixmap>
#include "Button.h"
#include "Color.h"
#include "Font.h"
#include "Layer.h"
#include "ViewFrame.h"

QXSegmentView* QXSegmentView::segmentView(QWidget* parent) { return new QXSegmentView(parent); }

QXSegmentView::QXSegmentView(QWidget* parent)
    : pf::View(QRectF(0, 0, 200, 30), parent), segment0_(makeSegment(kFirstTag)), segment1_(makeSegment(kFirstTag + 1)) {
    setObjectName(QStringLiteral("segmentView"));
    pf::setBackgroundColor(this, pf::Color::colorWithHexString("#f5f5f5"));
    // Clips the buttons to the control's bounds.
    pf::Layer::of(this)->setMasksToBounds(true);
    // The first segment starts selected.
    setSelSegmentBtn(segment0_);
    layoutSubviews();
}

pf::Button* QXSegmentView::makeSegment(int tag) {
    auto* button = new pf::Button(this);
    pf::setTag(button, tag);
    button->setObjectName(QStringLiteral("segment%1").arg(tag - kFirstTag));
    // A 1×1 pixmap filled with the yellow is stretched as the selected background, so a selected
    // button shows a flat colour.
    QPixmap plain(1, 1);
    plain.fill(pf::Color::colorWithHexString(kSelectedColor));
    button->setBackgroundImage(plain, pf::Button::Selected);
    button->setTitleColor(pf::Color::colorWithHexString("#333333"));
    button->setFont(pf::systemFont(14));
    button->onTouchUpInside(this, [this, button] { segmentClicked(button); });
    return button;
}

void QXSegmentView::layoutSubviews() {
    const double W = pf::width(this), H = pf::height(this);
    // Each segment takes half the width; a 200-wide control gives buttons at 0 and 100, each 100
    // wide.
    pf::setFrame(segment0_, QRectF(0, 0, W / 2, H));
    pf::setFrame(segment1_, QRectF(W / 2, 0, W / 2, H));
}

void QXSegmentView::setTitles(const QStringList& titles) {
    titles_ = titles;
    // value() gives an empty title for any entry the list lacks.
    segment0_->setTitle(titles.value(0));
    segment1_->setTitle(titles.value(1));
}

void QXSegmentView::setSelSegmentBtn(pf::Button* button) {
    // Deselects the previous button first, so only one is ever selected.
    if (selSegmentBtn_) selSegmentBtn_->setSelected(false);
    button->setSelected(true);
    selSegmentBtn_ = button;
}

void QXSegmentView::segmentClicked(pf::Button* button) {
    setSelSegmentBtn(button);
    // The callback is optional, and the index is 0 or 1.
    if (segmentClickAtIndex) segmentClickAtIndex(pf::tag(button) - kFirstTag);
}
