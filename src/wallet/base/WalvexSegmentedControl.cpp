/*
 * Builds one button per item, lays the buttons out in equal widths across the control, and paints
 * the chosen one with the tint. A tap selects through setSelectedSegmentIndex and then calls the
 * listener, while calls from code only repaint.
 */
#include "WalvexSegmentedControl.h"
#include "Button.h"
#include "Font.h"
#include "ViewFrame.h"

WalvexSegmentedControl::WalvexSegmentedControl(const QStringList& items, const QRectF& frame, QWidget* parent)
    : pf::View(frame, parent) {
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new pf::Button(this);
        button->setObjectName(QStringLiteral("segment%1").arg(i));
        button->setTitle(items.at(i));
        button->setTitleColor(Qt::white);
        button->setTitleColor(Qt::white, pf::Button::Selected);
        button->setFont(pf::boldSystemFont(15));
        // Each button captures its own index, so the listener hears the tapped position.
        button->onTouchUpInside(this, [this, i] {
            setSelectedSegmentIndex(i);
            if (listener_) listener_(i);
        });
        segments_ << button;
    }
    layoutSubviews();
    // Index 0 starts chosen; until setTintColor is called, it is painted with a default QColor.
    paintSegments();
}

void WalvexSegmentedControl::setSelectedSegmentIndex(int index) {
    // Out-of-range indexes, including any index on an empty control, are ignored and leave the
    // selection as it was.
    if (index < 0 || index >= segments_.size()) return;
    selected_ = index;
    paintSegments();
}

void WalvexSegmentedControl::setTintColor(const QColor& tint) {
    tint_ = tint;
    paintSegments();
}

void WalvexSegmentedControl::layoutSubviews() {
    if (segments_.isEmpty()) return;
    // With three segments on a control 300 wide, each segment is 100 wide, at x 0, 100 and 200, at
    // full height.
    const double width = pf::width(this) / segments_.size();
    for (int i = 0; i < segments_.size(); ++i) pf::setFrame(segments_[i], QRectF(i * width, 0, width, pf::height(this)));
}

void WalvexSegmentedControl::paintSegments() {
    for (int i = 0; i < segments_.size(); ++i) {
        segments_[i]->setSelected(i == selected_);
        pf::setBackgroundColor(segments_[i], i == selected_ ? tint_ : QColor());
    }
}
