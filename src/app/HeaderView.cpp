/*
 * A collection section heading: a bold 14-point grey title on a light grey band, reframed to the
 * band's size on each layout pass.
 */
#include "HeaderView.h"
#include "Font.h"
#include "Label.h"
#include "View.h"
#include "ViewFrame.h"

HeaderView::HeaderView(QWidget* parent) : pf::CollectionReusableView(parent) {
    pf::setBackgroundColor(this, QColor(245, 245, 245));
    titleLabel_ = new pf::Label(this);
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleLabel_->setFont(pf::boldSystemFont(14));
    titleLabel_->setTextColor(QColor(77, 77, 77));
}

// The title is inset by 12 on each side, so it is 24 narrower than the header and fills its whole
// height.
void HeaderView::layoutSubviews() { pf::setFrame(titleLabel_, QRectF(12, 0, pf::width(this) - 24, pf::height(this))); }
