#pragma once
#include "TableViewCell.h"

namespace pf {
class Button;
class ImageView;
class Label;
class View;
} // namespace pf

// The layout the debit and the credit row of the mixed pay screen share: choice button,
// card icon, title, the chosen card's tail, the fold arrow, and below the first 50 points
// `bankView`, where the screen stacks the card lines (the row clips it until the screen
// makes the row taller).
class WalvexQuickKindPayViewCell : public pf::TableViewCell {
    Q_OBJECT
public:
    pf::Button* btnSelect = nullptr;
    pf::ImageView* arrowImageView = nullptr;
    pf::View* bankView = nullptr;

protected:
    WalvexQuickKindPayViewCell(Style style, const QString& reuseIdentifier, const QString& icon, double tailHeight,
                               QWidget* parent);
    pf::Label* title_ = nullptr;
    pf::Label* tail_ = nullptr;
};
