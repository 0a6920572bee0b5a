/*
 * Keeps a cell's selected background view sized to the cell, beneath its content, and visible only
 * while the cell is selected.
 */
#include "CollectionViewCell.h"
#include "ViewFrame.h"

namespace pf {

CollectionViewCell::CollectionViewCell(QWidget* parent) : CollectionReusableView(parent) {}

void CollectionViewCell::setSelectedBackgroundView(QWidget* view) {
    if (selectedBackground_ == view) return;
    // The previous background view is deleted.
    delete selectedBackground_.data();
    selectedBackground_ = view;
    if (!view) return;
    view->setParent(this);
    // Mouse events pass through so taps still reach the cell.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->lower();
    pf::setFrame(view, pf::bounds(this));
    // Visibility matches the current selection at once.
    pf::setHidden(view, !selected_);
}

void CollectionViewCell::setSelected(bool selected) {
    selected_ = selected;
    if (selectedBackground_) pf::setHidden(selectedBackground_, !selected);
}

void CollectionViewCell::layoutSubviews() {
    if (selectedBackground_) pf::setFrame(selectedBackground_, pf::bounds(this));
}

} // namespace pf
