/*
 * Defines the constructor, which only passes the parent on to View.
 */
#include "CollectionReusableView.h"

namespace pf {

CollectionReusableView::CollectionReusableView(QWidget* parent) : View(parent) {}

} // namespace pf
