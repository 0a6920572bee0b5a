/*
 * Draws a table row. The cell paints a grey fill while it is selected or highlighted (unless its
 * selection style is None), and a hairline separator along its bottom. Its subviews live in a
 * content view that fills it. The text label is made on first request inside the content view and
 * laid out at once; state setters repaint only when the value changes.
 */
#include "TableViewCell.h"
#include <QPainter>
#include <algorithm>
#include "Font.h"
#include "Label.h"
#include "ViewFrame.h"

namespace pf {

namespace {
constexpr double kSeparatorInset = 15;
constexpr double kTextInset = 15;
const QColor kSeparatorColor(200, 199, 204);
const QColor kGraySelection(217, 217, 217);
} // namespace

TableViewCell::TableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : View(parent), style_(style), reuseIdentifier_(reuseIdentifier), contentView_(new View(this)) {
    // The cell starts 320 by 44 until a table sets its frame, and heightThatFits returns that
    // height, so an automatic row gets 44 unless the cell is resized.
    pf::setFrame(this, QRectF(0, 0, 320, 44));
}

Label* TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = new Label(contentView_);
        textLabel_->setFont(pf::systemFont(18));
        // Laying out at once gives the new label its frame without waiting for the next layout
        // pass.
        layoutSubviews();
    }
    return textLabel_;
}

void TableViewCell::setSelectionStyle(SelectionStyle style) {
    selectionStyle_ = style;
    update();
}

void TableViewCell::setSelected(bool selected) {
    // Setting the same state again skips the repaint.
    if (selected_ == selected) return;
    selected_ = selected;
    update();
}

void TableViewCell::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    update();
}

QColor TableViewCell::selectionColor() const {
    return selectionStyle_ == SelectionStyle::None ? QColor() : kGraySelection;
}

void TableViewCell::setShowsSeparator(bool shows) {
    separator_ = shows;
    update();
}

// The width is ignored; the answer is the cell's current height.
double TableViewCell::heightThatFits(double) const { return pf::height(this); }

void TableViewCell::prepareForReuse() {
    setSelected(false);
    setHighlighted(false);
}

void TableViewCell::layoutSubviews() {
    const QSizeF s = pf::size(this);
    pf::setFrame(contentView_, QRectF(QPointF(0, 0), s));
    if (textLabel_) pf::setFrame(textLabel_, QRectF(kTextInset, 0, std::max(0.0, s.width() - 2 * kTextInset), s.height()));
}

void TableViewCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = rect();
    if ((selected_ || highlighted_) && selectionColor().isValid()) p.fillRect(r, selectionColor());
    if (separator_) {
        // The separator is one device pixel: a ratio of 2 gives 0.5 points, and a ratio of 0 or
        // below counts as 1.
        const double scale = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1;
        const double line = 1.0 / scale;
        // The line starts 15 points in and runs to the right edge.
        p.fillRect(QRectF(kSeparatorInset, r.height() - line, r.width() - kSeparatorInset, line), kSeparatorColor);
    }
}

} // namespace pf
